/*
 * Keeps handlers in registration order, with two hash indexes holding positions in that list.
 * byKey_ finds one entry by type, owner, name and target; byClip_ finds what a departing clip owns
 * or is the target of. Removal only marks an entry, because a running dispatch walks the same
 * vector and erasing would shift the indexed positions. Marked entries are erased once no dispatch
 * runs, and compact then rebuilds both indexes.
 */
#include "runtime/events.h"

#include <algorithm>
#include <functional>

namespace rt {

const char* eventTypeName(EventType t) {
    switch (t) {
        case EventType::touchBegin: return "touchBegin";
        case EventType::press: return "press";
        case EventType::release: return "release";
        case EventType::click: return "click";
        case EventType::swipe: return "swipe";
        case EventType::pan: return "pan";
        case EventType::keyDown: return "keyDown";
        case EventType::enterFrame: return "enterFrame";
        case EventType::removed: return "removed";
        case EventType::deactivate: return "deactivate";
        case EventType::activate: return "activate";
        case EventType::locationChanging: return "locationChanging";
        case EventType::locationChanged: return "locationChanged";
        case EventType::webError: return "webError";
    }
    // Reached only by a value outside the enumerators, all of which are named above.
    return "?";
}

bool eventBubbles(EventType t) {
    switch (t) {
        case EventType::touchBegin:
        case EventType::press:
        case EventType::release:
        case EventType::click:
        case EventType::swipe:
        case EventType::pan:
            return true;
        default:
            return false;
    }
}

namespace {

std::uint64_t clipKey(ClipId c) { return (std::uint64_t{c.index} << 32) | c.generation; }

// Different identities may share a hash, so a match in byKey_ is only a candidate until the fields
// themselves are compared.
std::uint64_t identity(EventType type, ClipId owner, std::string_view name, ClipId target) {
    std::uint64_t h = std::hash<std::string_view>{}(name);
    for (const std::uint64_t v : {std::uint64_t{static_cast<std::uint8_t>(type)}, clipKey(owner), clipKey(target)})
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Removed entries are swept out once they are at least half of the list, so
// each costs its share of one pass; a few are left lying.
constexpr std::size_t kSweepAtLeast = 64;

}  // namespace

std::size_t ListenerList::find(EventType type, ClipId owner, std::string_view name, ClipId target) const {
    const auto [from, to] = byKey_.equal_range(identity(type, owner, name, target));
    for (auto it = from; it != to; ++it) {
        const Entry& e = entries_[it->second];
        if (e.removedSeq == 0 && e.type == type && e.owner == owner && e.name == name && e.target == target)
            return it->second;
    }
    return entries_.size();
}

void ListenerList::index(std::uint32_t at) {
    const Entry& e = entries_[at];
    byKey_.emplace(identity(e.type, e.owner, e.name, e.target), at);
    if (e.owner.valid()) byClip_[clipKey(e.owner)].push_back(at);
    // A clip listening on itself is listed once, not twice.
    if (e.target.valid() && e.target != e.owner) byClip_[clipKey(e.target)].push_back(at);
}

// Expects an entry that is still registered; a second call would decrement live_ twice. Positions
// in byClip_ stay behind until the next compaction, so readers of that index must check
// removedSeq.
void ListenerList::retireEntry(Entry& e, std::uint64_t seq) {
    const auto [from, to] = byKey_.equal_range(identity(e.type, e.owner, e.name, e.target));
    for (auto it = from; it != to; ++it)
        if (&entries_[it->second] == &e) {
            byKey_.erase(it);
            break;
        }
    e.removedSeq = seq;
    --live_[static_cast<std::size_t>(e.type)];
    ++removed_;
}

bool ListenerList::add(EventType type, ClipId owner, std::string_view name, Handler fn,
                       std::uint64_t seq, ClipId target) {
    // Removed entries are not found, so a handler can be armed again right after its removal; it
    // then gets a new entry at the end.
    if (has(type, owner, name, target)) return false;
    entries_.push_back({type, owner, std::string(name),
                        std::make_unique<const Handler>(std::move(fn)), seq, 0, target});
    index(static_cast<std::uint32_t>(entries_.size() - 1));
    ++live_[static_cast<std::size_t>(type)];
    return true;
}

bool ListenerList::remove(EventType type, ClipId owner, std::string_view name, std::uint64_t seq,
                          ClipId target) {
    const std::size_t at = find(type, owner, name, target);
    if (at == entries_.size()) return false;
    retireEntry(entries_[at], seq);
    sweep();
    return true;
}

bool ListenerList::has(EventType type, ClipId owner, std::string_view name, ClipId target) const {
    return find(type, owner, name, target) != entries_.size();
}

void ListenerList::dropClip(ClipId clip) {
    const auto it = byClip_.find(clipKey(clip));
    if (it == byClip_.end()) return;
    // An entry owned by A and targeting B is listed under both. Dropping A retires it, and
    // dropping B later meets it again, hence the check in the loop.
    const std::vector<std::uint32_t> at = std::move(it->second);
    byClip_.erase(it);
    for (const std::uint32_t i : at)
        if (entries_[i].removedSeq == 0) retireEntry(entries_[i], 1);
    sweep();
}

void ListenerList::clear() {
    // The handler now running may be the one that called clear, so its entry has to outlive the
    // call.
    if (dispatching_ > 0) {
        for (Entry& e : entries_)
            if (e.removedSeq == 0) e.removedSeq = 1;  // before any dispatch start: none runs again
        byKey_.clear();
        byClip_.clear();
        live_ = {};
        removed_ = entries_.size();
        return;
    }
    entries_.clear();
    byKey_.clear();
    byClip_.clear();
    live_ = {};
    removed_ = 0;
}

void ListenerList::sweep() {
    // With 64 removed, a list of 128 is compacted but one of 129 is not. During a dispatch nothing
    // happens here; dispatch calls sweep again when the outermost one ends.
    if (dispatching_ == 0 && removed_ >= kSweepAtLeast && removed_ * 2 >= entries_.size()) compact();
}

void ListenerList::compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.removedSeq != 0; });
    removed_ = 0;
    byKey_.clear();
    byClip_.clear();
    // Erasing moved the survivors to new positions, so every index value is stale.
    for (std::size_t i = 0; i < entries_.size(); ++i) index(static_cast<std::uint32_t>(i));
}

}  // namespace rt
