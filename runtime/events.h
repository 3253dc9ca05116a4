#pragma once
// Events and handler registration. A handler is identified by the clip that
// armed it (its owner) and its name: arming the same named handler twice on one
// target for one type keeps one. A handler whose owner is gone never runs.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/geometry.h"

namespace rt {

class Clip;

// A generation-checked reference to a clip; a clip removed from the stage
// makes every handle to it stale, so a late handler or tween cannot reach it.
struct ClipId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool valid() const { return index != 0; }
    bool operator==(const ClipId&) const = default;
};

enum class EventType : std::uint8_t {
    touchBegin,
    press,
    release,
    click,
    swipe,
    pan,
    keyDown,
    enterFrame,  // per-frame tick
    removed,     // removal from the stage
    deactivate,
    activate,
    locationChanging,
    locationChanged,
    webError,
};

const char* eventTypeName(EventType t);
bool eventBubbles(EventType t);

enum class PanPhase : std::uint8_t { update, end };
enum class Key : std::uint8_t { back, other };
// Who moved a web page: the reader, by a click or tap on it (a link followed),
// or the page by itself (a script, a timer), which no one asked for.
enum class PageMove : std::uint8_t { byReader, byPage };

struct Event {
    EventType type = EventType::enterFrame;
    Clip* target = nullptr;         // the touched clip (null for stage and app events)
    Clip* currentTarget = nullptr;  // the clip whose handlers run now (null: the stage)
    int offsetX = 0;                // swipe: -1, 0, +1; pan: movement in stage units (see panX)
    int offsetY = 0;
    double panX = 0;  // pan movement offsets in stage units
    double panY = 0;
    PanPhase phase = PanPhase::update;
    Key key = Key::other;
    std::string_view location;  // web view events
    PageMove move = PageMove::byPage;  // location events: who moved the page
    std::string_view errorKind;  // "io" or "other" for web errors

    void stopPropagation() { propagationStopped = true; }
    void preventDefault() { defaultPrevented = true; }
    bool propagationStopped = false;
    bool defaultPrevented = false;
};

using Handler = std::function<void(Event&)>;

// Listeners of one target. Dispatch sees the handlers registered when it starts:
// one armed during the dispatch waits for the next one, one removed during it
// still runs this time (its owner permitting).
//
// Registering, looking up and removing one handler cost the same however many
// are armed (the stage holds one per-frame tick per clip that asks, which may be
// tens of thousands): an index finds an entry by its identity and by the clips
// it names, and removed entries are swept out once they outnumber the rest.
class ListenerList {
public:
    // Returns false when (type, owner, name) is already registered.
    // `target` distinguishes per-frame ticks that the stage keeps for many clips.
    bool add(EventType type, ClipId owner, std::string_view name, Handler fn, std::uint64_t seq,
             ClipId target = {});
    bool remove(EventType type, ClipId owner, std::string_view name, std::uint64_t seq,
                ClipId target = {});
    bool has(EventType type, ClipId owner, std::string_view name, ClipId target = {}) const;
    // Drops every handler armed on `target` or owned by `owner` (a clip that left the stage).
    void dropClip(ClipId clip);
    bool hasAny(EventType type) const { return count(type) != 0; }
    void clear();
    std::size_t count(EventType type) const { return live_[static_cast<std::size_t>(type)]; }

    // Calls `run(handler, owner)` for each handler of the snapshot.
    template <class Run>
    void dispatch(EventType type, std::uint64_t startSeq, Run&& run);

    struct Entry {
        EventType type;
        ClipId owner;
        std::string name;
        std::unique_ptr<const Handler> fn;  // stable address while the list grows
        std::uint64_t seq;
        std::uint64_t removedSeq;  // 0 while registered
        ClipId target;
    };
    // In registration order; removed entries may linger (removedSeq != 0).
    const std::vector<Entry>& entries() const { return entries_; }

private:
    static constexpr std::size_t kTypes = static_cast<std::size_t>(EventType::webError) + 1;
    // Where a registered entry is, or entries_.size().
    std::size_t find(EventType type, ClipId owner, std::string_view name, ClipId target) const;
    void index(std::uint32_t at);
    void retireEntry(Entry& e, std::uint64_t seq);
    void sweep();  // when no dispatch runs and enough entries were removed
    void compact();

    std::vector<Entry> entries_;
    std::unordered_multimap<std::uint64_t, std::uint32_t> byKey_;  // identity hash -> entry
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> byClip_;  // owner or target -> entries
    std::array<std::uint32_t, kTypes> live_{};
    std::size_t removed_ = 0;  // entries removed but not yet swept out
    int dispatching_ = 0;
};

template <class Run>
void ListenerList::dispatch(EventType type, std::uint64_t startSeq, Run&& run) {
    ++dispatching_;
    // Index loop: entries may be appended while handlers run; they are skipped by seq.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.type != type || e.seq > startSeq) continue;
        if (e.removedSeq != 0 && e.removedSeq <= startSeq) continue;
        // Entries are never freed while a dispatch runs (compaction waits), so the
        // handler outlives the call even if the vector reallocates.
        const Handler* fn = e.fn.get();
        ClipId owner = e.owner;
        ClipId target = e.target;
        if (!run(*fn, owner, target)) break;
    }
    if (--dispatching_ == 0) sweep();
}

}  // namespace rt
