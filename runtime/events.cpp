#include "runtime/events.h"

#include <algorithm>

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

bool ListenerList::add(EventType type, ClipId owner, std::string_view name, Handler fn,
                       std::uint64_t seq, ClipId target) {
    if (has(type, owner, name, target)) return false;
    entries_.push_back({type, owner, std::string(name),
                        std::make_unique<const Handler>(std::move(fn)), seq, 0, target});
    return true;
}

bool ListenerList::remove(EventType type, ClipId owner, std::string_view name, std::uint64_t seq,
                          ClipId target) {
    for (Entry& e : entries_) {
        if (e.removedSeq == 0 && e.type == type && e.owner == owner && e.name == name &&
            e.target == target) {
            e.removedSeq = seq;
            dirty_ = true;
            if (dispatching_ == 0) compact();
            return true;
        }
    }
    return false;
}

bool ListenerList::has(EventType type, ClipId owner, std::string_view name, ClipId target) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.removedSeq == 0 && e.type == type && e.owner == owner && e.name == name &&
               e.target == target;
    });
}

void ListenerList::dropClip(ClipId clip) {
    bool any = false;
    for (Entry& e : entries_) {
        if (e.removedSeq == 0 && (e.target == clip || e.owner == clip)) {
            e.removedSeq = 1;
            any = true;
        }
    }
    if (!any) return;
    dirty_ = true;
    if (dispatching_ == 0) compact();
}

bool ListenerList::hasAny(EventType type) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.removedSeq == 0 && e.type == type; });
}

std::size_t ListenerList::count(EventType type) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.removedSeq == 0 && e.type == type;
    }));
}

void ListenerList::clear() {
    if (dispatching_ > 0) {
        for (Entry& e : entries_)
            if (e.removedSeq == 0) e.removedSeq = 1;  // before any dispatch start: none runs again
        dirty_ = true;
        return;
    }
    entries_.clear();
    dirty_ = false;
}

void ListenerList::compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.removedSeq != 0; });
    dirty_ = false;
}

}  // namespace rt
