#pragma once
// The desktop player's main loop: fixed-step ticks at the stage's frame rate on
// the real clock, then render and present.
//
// Keys of the player itself: F1 opens and closes the author panel beside the stage
// (platform/sdl/author_panel.h; while it is open hit areas are outlined, missing
// drawings show as labelled placeholders, and the window title tells where the
// story is), F5 reloads the timelines, drawings and sounds (as does an edit in
// a watched folder), F6 pauses the book and lets it go on, F7 steps it one tick
// while paused, F11 toggles fullscreen, M, + and - set the volume
// (platform/sdl/volume.h), Tab, Enter, Space and the arrow keys play the book
// without a mouse (platform/sdl/keyboard_focus.h). Everything else is the
// book's input.
// Paused (F6 or the author panel), the book does not tick, nor do its sounds play.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/author_panel_model.h"
#include "platform/sdl/replay.h"
#include "platform/sdl/stroke.h"
#include "platform/sdl/window.h"

namespace rt {
class Stage;
class Clip;
}

namespace sdl {

class VolumeControl;

// What authors use: the author panel's sources and reloading.
struct AuthoringHooks {
    AuthorPanelSources sources;
    // Reloads, between ticks, what the caller owns (the timelines, the sounds)
    // and says what it did; the player reloads the drawings itself.
    std::function<ReloadReport()> reload;
    std::vector<std::filesystem::path> watch;  // folders whose edits reload
    std::function<void(bool)> pause;           // the book pauses (true) or goes on
};

struct PlayerOptions {
    WindowOptions window;
    std::filesystem::path artDir;  // NAME.svg / NAME.png
    bool debug = false;            // the author panel open from the start
    std::string inspect;           // a path: the author panel open, that clip selected once it is on stage
    std::filesystem::path screenshot;  // when set: save a PNG after tick `atFrame` and exit
    std::uint64_t atFrame = 0;
    bool stats = false;  // print the frame-time distribution at exit
    bool strict = false;  // a report about the book's content makes the exit status 1
    std::optional<Replay> replay;  // input played back at its ticks
    // When the process started, for the launch-to-first-frame time in the stats.
    std::optional<std::chrono::steady_clock::time_point> launched;
    // Work for the time between frames once the first is shown (e.g. decoding
    // sounds ahead of need), a piece per call; returns false when none is left.
    // It takes turns with rasterizing the drawings the renderer expects to need.
    std::function<bool()> idle;
    VolumeControl* volume = nullptr;  // the volume keys' and the author panel's; none: no volume keys
    // Told of the window once it is open, with where the stage lies in it at any
    // time, and of its end (null) before it goes: for what places windows of its
    // own over the book's (the web view).
    using WindowShown = std::function<void(SDL_Window*, std::function<ScreenMapping()>)>;
    WindowShown windowShown;
    GestureThresholds gestures;
    int maxCatchUpTicks = 4;  // ticks per frame at most when the loop falls behind
    AuthoringHooks authoring;
};

// Runs until the window closes (0), the screenshot is saved (0) or cannot be (1),
// a replayed event aims at nothing (1), or no window can be opened (1); with
// `strict`, a report about the content makes an otherwise good run 1. The stage must have been started. Needs a Session.
int runPlayer(rt::Stage& stage, const PlayerOptions& options);

// One line about where the story is: scene, frame and label of the story timeline
// and of its `livello` and `transizione` when present.
std::string storyStatus(const rt::Clip& root);

// Asks the player to finish as if the window were closed (e.g. as the desktop's
// answer to a Back key nobody handled).
void requestQuit();

}  // namespace sdl
