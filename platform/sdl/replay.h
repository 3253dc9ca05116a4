#pragma once
// Recorded input played back into a running player, for tests and measurements
// under a virtual X server: each event is due at a tick of the stage and is pushed
// onto SDL's own queue, so it takes the path a real mouse, finger or key takes
// (window coordinates, the screen mapping, the stroke recognizer, F1/F11).
//
// The file is JSON: {"events": [EVENT, ...]}, in any order; events due at the
// same tick keep their order. An EVENT is
//   {"tick": N, "mouse": "down"|"move"|"up", "at": [X, Y]}   window coordinates
//   {"tick": N, "mouse": "down"|"move"|"up", "on": "PATH", "by": [DX, DY]}
//   {"tick": N, "finger": "down"|"move"|"up", "at"/"on" as above}
//   {"tick": N, "key": "Escape"|"F11"|"Tab"|...}              SDL key names;
//                                     the key goes down and up; "shift": true holds Shift
// "on" aims at the centre of the clip's hit area (else its drawing's bounds,
// else its registration point) as the window shows it at that tick; PATH is
// dotted from the story timeline ("bottone_home.btn_click_home"); "by" moves the
// aim by window pixels. X, Y, DX and DY, and X and Y once moved, lie within
// -kMaxScreenSide to kMaxScreenSide (runtime/device.h), the farthest a point of
// any window can be from its corner. A path naming nothing at its tick, or
// aiming beyond that, ends the playback with a message, as does a file that is
// not as above.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/window.h"

namespace rt {
class Clip;
}

namespace sdl {

struct ReplayEvent {
    enum class Kind : std::uint8_t { mouse, finger, key };
    enum class Phase : std::uint8_t { down, move, up };
    std::uint64_t tick = 0;
    Kind kind = Kind::mouse;
    Phase phase = Phase::down;
    std::optional<rt::Point> at;  // window coordinates
    std::string on;               // or a clip's path
    rt::Point by;
    SDL_Keycode key = SDLK_UNKNOWN;
    bool shift = false;
};

class Replay {
public:
    // Reads and checks the file; on a problem returns nothing and sets `error`.
    static std::optional<Replay> load(const std::filesystem::path& file, std::string& error);
    static std::optional<Replay> parse(const std::string& json, std::string& error);

    // Pushes every event due at or before `tick` onto SDL's queue (a key's
    // going down, then its coming up). False, with
    // `error` set, when an event's path names nothing.
    bool pushDue(std::uint64_t tick, const rt::Clip& root, const ScreenMapping& mapping, std::string& error);
    bool done() const { return next_ == events_.size(); }
    const std::vector<ReplayEvent>& events() const { return events_; }

    // The SDL event an entry stands for (no queue involved; for a key, its going
    // down), so the translation itself can be tested.
    std::optional<SDL_Event> toSdl(const ReplayEvent& e, const rt::Clip& root, const ScreenMapping& mapping,
                                   std::string& error);

private:
    std::vector<ReplayEvent> events_;
    std::size_t next_ = 0;
    bool mouseDown_ = false;
};

// The window point where a clip's centre (see above) is shown; nothing when the
// path names no clip.
std::optional<rt::Point> windowPointOf(const rt::Clip& root, const std::string& path, const ScreenMapping& mapping);

}  // namespace sdl
