#pragma once
// Keyboard play: everything a page lets a child press, reached without a mouse.
//
// What can be pressed is what has input handlers armed on it now (touch begin,
// press, release, click or swipe), read from each clip's own listeners: the cats,
// a chapter's start control, the props, the cover's buttons and the home button
// alike, and only while the page arms them. Of those, the clips shown (visible
// from the story timeline down) whose box (their hit shape, else their drawing's
// bounds and their children's) lies at least partly in the window are the stops,
// in reading order: left to right by the middle of their box, then top to bottom.
//
//  - Tab moves the focus ring to the next stop, Shift-Tab to the one before.
//  - Enter or Space presses the focused clip and lets go of it, as a finger's tap
//    would: the touch begin (in touch points mode) and the press as the key goes
//    down, the release and the click as it comes up. The very first key, with no
//    focus yet, only puts the focus on the first stop.
//  - An arrow key swipes the focused clip in its direction when it listens for
//    swipes (press, swipe, release, click, as a script's `swipe` does); where it
//    does not and something listens for pans (the parental gate), the key pans
//    the stage kPanStep units that way and ends the pan.
//
// The focus follows its clip while the clip is a stop, or another clip that
// takes its place at the same path (a cat the timeline swaps, a start control
// armed again after a try): while there is none the ring is not drawn, Enter and
// Space press nothing, and the focus comes back when there is, unless a Tab moved
// it on meanwhile (from where it was). Only Tab and Shift-Tab move the focus.
// The ring shows from the first key of keyboard play until the mouse or a finger
// is used again.
#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/window.h"
#include "runtime/events.h"

namespace rt {
class Stage;
class Clip;
}

namespace sdl {

class KeyboardFocus {
public:
    static constexpr double kPanStep = 40;  // stage units a key pans

    explicit KeyboardFocus(rt::Stage& stage) : stage_(stage) {}

    // Takes the keys of keyboard play (true: handled, not for anyone else); the
    // mouse, fingers and focus changes are watched and passed on (false).
    bool handle(const SDL_Event& e, const ScreenMapping& mapping);

    struct Stop {
        rt::ClipId id;
        std::string path;
        SDL_Rect box;  // output pixels
    };
    // The page's stops now, in order.
    std::vector<Stop> stops(const ScreenMapping& mapping) const;
    // The box the ring goes round in the next frame; nothing when it is not shown.
    std::optional<SDL_Rect> ring(const ScreenMapping& mapping);
    // "focus livello.btn_attivo (3 of 5)", or empty while the ring is not shown.
    std::string status(const ScreenMapping& mapping);

private:
    // The stop the focus is on among `stops`, following its path; -1 for none.
    int current(const std::vector<Stop>& stops);
    void move(const std::vector<Stop>& stops, int by);
    void press(const Stop& stop);
    void letGo(bool click);
    void arrow(const std::vector<Stop>& stops, int dx, int dy);

    rt::Stage& stage_;
    rt::ClipId focus_;
    std::string focusPath_;
    double lastX_ = -1;  // the middle of the last stop focused, to go on from when it is gone
    bool shown_ = false;
    rt::ClipId pressed_;  // held down by Enter or Space
    SDL_Keycode pressKey_ = SDLK_UNKNOWN;
};

}  // namespace sdl
