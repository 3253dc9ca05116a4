/*
 * Turns a JSON recording of mouse, finger and key input into SDL events and feeds them to SDL's
 * queue tick by tick. Parsing checks each entry and sorts the list by tick; pushDue then walks it
 * with a cursor that only moves forward. An entry names either a window point or a clip path, and
 * a path is resolved against the clip tree only when its event falls due, so it follows the clip
 * to where it is then. Failures come back as an empty result, or false, with a message in the
 * caller's string.
 */
#include "platform/sdl/replay.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "runtime/clip.h"
#include "runtime/device.h"
#include "runtime/text_file.h"

namespace sdl {

namespace {

using json = nlohmann::json;

std::optional<ReplayEvent::Phase> phaseOf(std::string_view s) {
    if (s == "down") return ReplayEvent::Phase::down;
    if (s == "move") return ReplayEvent::Phase::move;
    if (s == "up") return ReplayEvent::Phase::up;
    return std::nullopt;
}

// Exactly two numbers, or none: [3] and [3, 4, 5] are both refused. Range is left to the caller.
std::optional<rt::Point> pointOf(const json& j) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return std::nullopt;
    return rt::Point{j[0].get<double>(), j[1].get<double>()};
}

// Window coordinates become SDL's whole numbers, so a point (or a shift) must be
// one a window can have: no farther from its corner, either way, than the
// longest side a window may have. Anything beyond could not be converted.
bool inWindowRange(rt::Point p) {
    return std::abs(p.x) <= rt::kMaxScreenSide && std::abs(p.y) <= rt::kMaxScreenSide;
}

std::string windowRange() {
    return " must lie within -" + std::to_string(rt::kMaxScreenSide) + " to " + std::to_string(rt::kMaxScreenSide);
}

// One entry, or the reason it is not one.
std::optional<ReplayEvent> eventOf(const json& j, std::string& why) {
    ReplayEvent e;
    // A tick written as -1 or 5.0 is refused, since the JSON library holds neither as an unsigned
    // number. The contains test must come first: reading a missing key of a const object is
    // undefined.
    if (!j.is_object() || !j.contains("tick") || !j["tick"].is_number_unsigned()) {
        why = "needs \"tick\", a whole number";
        return std::nullopt;
    }
    e.tick = j["tick"].get<std::uint64_t>();
    // A key wins over "mouse" and "finger" in the same entry, and returns before any position is
    // asked for.
    if (j.contains("key")) {
        e.kind = ReplayEvent::Kind::key;
        if (j["key"].is_string()) e.key = SDL_GetKeyFromName(j["key"].get<std::string>().c_str());
        if (e.key == SDLK_UNKNOWN) {
            why = "\"key\" must be an SDL key name such as Escape or F11";
            return std::nullopt;
        }
        if (j.contains("shift")) {
            if (!j["shift"].is_boolean()) {
                why = "\"shift\" must be true or false";
                return std::nullopt;
            }
            e.shift = j["shift"].get<bool>();
        }
        return e;
    }
    // The chosen name serves three times: as the JSON key, by its first letter as the kind, and in
    // the error text. With both present, "mouse" wins.
    const char* kind = j.contains("mouse") ? "mouse" : j.contains("finger") ? "finger" : nullptr;
    if (!kind) {
        why = "needs \"mouse\", \"finger\" or \"key\"";
        return std::nullopt;
    }
    e.kind = kind[0] == 'm' ? ReplayEvent::Kind::mouse : ReplayEvent::Kind::finger;
    const auto phase = j[kind].is_string() ? phaseOf(j[kind].get<std::string>()) : std::nullopt;
    if (!phase) {
        why = std::string("\"") + kind + "\" must be down, move or up";
        return std::nullopt;
    }
    e.phase = *phase;
    // "at" takes precedence over "on", and a malformed "at" is an error even where a usable "on"
    // stands beside it.
    if (j.contains("at")) {
        e.at = pointOf(j["at"]);
        if (!e.at) {
            why = "\"at\" must be [x, y]";
            return std::nullopt;
        }
    } else if (j.contains("on") && j["on"].is_string() && !j["on"].get<std::string>().empty()) {
        e.on = j["on"].get<std::string>();
    } else {
        why = "needs \"at\": [x, y] or \"on\": a path";
        return std::nullopt;
    }
    if (j.contains("by")) {
        const auto by = pointOf(j["by"]);
        if (!by) {
            why = "\"by\" must be [dx, dy]";
            return std::nullopt;
        }
        e.by = *by;
        if (!inWindowRange(e.by)) {
            why = "\"by\"" + windowRange();
            return std::nullopt;
        }
    }
    if (e.at && !inWindowRange(*e.at)) {
        why = "\"at\"" + windowRange();
        return std::nullopt;
    }
    // Two values in range can still add up to one outside it: an x at the limit moved by 1 is
    // refused here. An "on" entry has no position yet, so toSdl checks its sum.
    if (e.at && !inWindowRange({e.at->x + e.by.x, e.at->y + e.by.y})) {
        why = "\"at\" moved by \"by\"" + windowRange();
        return std::nullopt;
    }
    return e;
}

}  // namespace

std::optional<Replay> Replay::parse(const std::string& text, std::string& error) {
    // The false turns exceptions off, so malformed text gives a discarded value to test for.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) {
        error = "expected {\"events\": [...]}";
        return std::nullopt;
    }
    Replay r;
    for (std::size_t i = 0; i < doc["events"].size(); ++i) {
        std::string why;
        auto e = eventOf(doc["events"][i], why);
        if (!e) {
            error = "event " + std::to_string(i + 1) + ": " + why;
            return std::nullopt;
        }
        r.events_.push_back(std::move(*e));
    }
    // Stable, so entries sharing a tick keep their order in the file and a down written before its
    // up stays before it. pushDue relies on the ascending ticks.
    std::stable_sort(r.events_.begin(), r.events_.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.tick < b.tick; });
    return r;
}

std::optional<Replay> Replay::load(const std::filesystem::path& file, std::string& error) {
    // Recordings are small; anything far larger is not one.
    constexpr std::size_t kMaxReplayBytes = 16u << 20;
    std::string text;
    if (const std::string why = rt::readTextFile(file, kMaxReplayBytes, text); !why.empty()) {
        error = "cannot read '" + file.string() + "': " + why;
        return std::nullopt;
    }
    auto r = parse(text, error);
    if (!r) error = file.string() + ": " + error;
    return r;
}

// Aims at the middle of the clip's hit area, else of its current drawing's bounds, in the clip's
// own coordinates: x 10 and width 40 give 30. The world matrix then takes that to the stage, and
// the mapping to the window. The path "." means the root itself.
std::optional<rt::Point> windowPointOf(const rt::Clip& root, const std::string& path, const ScreenMapping& m) {
    const rt::Clip* c = path == "." ? &root : root.findPath(path);
    if (!c) return std::nullopt;
    rt::Point centre;
    const rt::HitShape& hit = c->def().hit;
    if (hit.kind != rt::HitShape::Kind::none)
        centre = {hit.area.x + hit.area.width / 2, hit.area.y + hit.area.height / 2};
    else if (const rt::ArtSpan* art = c->currentArt(); art && art->bounds)
        centre = {art->bounds->x + art->bounds->width / 2, art->bounds->y + art->bounds->height / 2};
    return m.stageToWindow(c->worldMatrix().apply(centre));
}

// Mouse presses and releases update mouseDown_, which later moves report as the held button, so
// events must be converted in playing order.
std::optional<SDL_Event> Replay::toSdl(const ReplayEvent& e, const rt::Clip& root, const ScreenMapping& m,
                                       std::string& error) {
    SDL_Event ev{};
    if (e.kind == ReplayEvent::Kind::key) {
        ev.type = SDL_KEYDOWN;
        ev.key.state = SDL_PRESSED;
        ev.key.keysym.sym = e.key;
        ev.key.keysym.scancode = SDL_GetScancodeFromKey(e.key);
        ev.key.keysym.mod = e.shift ? KMOD_LSHIFT : KMOD_NONE;
        return ev;
    }
    rt::Point p;
    if (e.at) {
        p = *e.at;
    } else if (const auto aim = windowPointOf(root, e.on, m)) {
        p = *aim;
    } else {
        error = "tick " + std::to_string(e.tick) + ": path '" + e.on + "' does not exist";
        return std::nullopt;
    }
    p = {p.x + e.by.x, p.y + e.by.y};
    if (!inWindowRange(p)) {
        // Only an aim can get here from a file read: a clip shown far off the window.
        error = "tick " + std::to_string(e.tick) + ": " +
                (e.at ? std::string("the point") : "the aim at '" + e.on + "'") + windowRange();
        return std::nullopt;
    }
    if (e.kind == ReplayEvent::Kind::finger) {
        // Indexed by the phase's numeric value, so this order must match the enum's.
        const Uint32 types[] = {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP};
        ev.type = types[static_cast<int>(e.phase)];
        ev.tfinger.touchId = 1;
        ev.tfinger.fingerId = 1;
        // SDL gives finger positions as fractions of the window: x 100 at 2 pixels per point on an
        // output 800 wide becomes 0.25. The max keeps a zero size from dividing.
        ev.tfinger.x = static_cast<float>(p.x * m.pixelsPerPointX / std::max(m.outputWidth, 1));
        ev.tfinger.y = static_cast<float>(p.y * m.pixelsPerPointY / std::max(m.outputHeight, 1));
        ev.tfinger.pressure = 1;
        return ev;
    }
    // The nearest pixel on either side of the corner alike (adding 0.5 and
    // truncating would move a point left of or above the window by one).
    const int x = static_cast<int>(std::lround(p.x)), y = static_cast<int>(std::lround(p.y));
    if (e.phase == ReplayEvent::Phase::move) {
        ev.type = SDL_MOUSEMOTION;
        ev.motion.x = x;
        ev.motion.y = y;
        ev.motion.state = mouseDown_ ? SDL_BUTTON_LMASK : 0;
        return ev;
    }
    mouseDown_ = e.phase == ReplayEvent::Phase::down;
    ev.type = mouseDown_ ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.state = mouseDown_ ? SDL_PRESSED : SDL_RELEASED;
    ev.button.clicks = 1;
    ev.button.x = x;
    ev.button.y = y;
    return ev;
}

// Pushes everything due up to and including this tick, so entries of skipped ticks are caught up.
// On failure the cursor stays on the failing entry, while those before it are already queued.
bool Replay::pushDue(std::uint64_t tick, const rt::Clip& root, const ScreenMapping& m, std::string& error) {
    while (next_ < events_.size() && events_[next_].tick <= tick) {
        const auto ev = toSdl(events_[next_], root, m, error);
        if (!ev) return false;
        SDL_Event copy = *ev;
        SDL_PushEvent(&copy);
        // A key entry has no phase: its release follows the press at once.
        if (copy.type == SDL_KEYDOWN) {
            copy.type = SDL_KEYUP;
            copy.key.state = SDL_RELEASED;
            SDL_PushEvent(&copy);
        }
        ++next_;
    }
    return true;
}

}  // namespace sdl
