#pragma once
// What the player's author panel shows, read from the stage: kept apart from its
// drawing (platform/sdl/author_panel.h), so that it can be read without a window.
// Nothing here keeps anything: each call reads the stage as it is now.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/stage.h"

namespace sdl {

// One clip on stage, in the order a depth-first walk meets them (children in
// depth order, the story timeline first at depth 0).
struct ClipRow {
    rt::ClipId id;
    int depth = 0;
    std::string instance;  // empty for the story timeline
    std::string path;      // dotted, as scripts name it; "." for the story timeline
    std::string type;
    std::string scene;  // the scene it shows, for a clip with named scenes
    int frame = 1;      // within its scene
    int frames = 1;     // of its scene
    std::string label;  // the current label, empty for none
    bool playing = false;
    bool visible = true;
    double x = 0, y = 0;  // in its parent's units
    bool hasChildren = false;
};
std::vector<ClipRow> clipTree(const rt::Clip& root);

// A handler armed for the clip: on the clip itself (its input, its removal), a
// per-frame tick for it, or a stage handler (pans, keys, focus) it owns.
struct HandlerRow {
    std::string event;  // "press", "enterFrame", ...
    std::string name;
    std::string owner;  // the path of the clip that armed it, "." for the story timeline, "free" for none
    bool onStage = false;  // armed on the stage rather than on the clip
};
std::vector<HandlerRow> handlersOf(rt::Stage& stage, const rt::Clip& clip);

// A label the author panel can jump to: its name, the scene it lies in (empty in a
// clip without named scenes) and its frame within that scene.
struct LabelRow {
    std::string name;
    std::string scene;
    int frame = 1;
};
std::vector<LabelRow> labelsOf(const rt::Clip& clip);
std::vector<std::string> scenesOf(const rt::Clip& clip);

// The story's shared variables, when the story timeline shows them (rt::GlobalsView).
std::vector<std::pair<std::string, std::string>> globalsOf(const rt::Clip& root);

// "tick T, WHERE frame F: MESSAGE", as the player writes reports on stderr.
std::string reportLine(const rt::Report& report);

// What the player knows only through the book or the platform: the registered
// track pairs, and the state of the sound device, each as the caller reads it.
struct TrackRow {
    std::string name;
    std::string scene;
    std::string sound;
    double positionMs = 0;
    std::string state;  // "playing", "paused", "waiting", "played out"
};
// What the last reload took and what it could not, for the panel.
struct ReloadReport {
    std::uint64_t tick = 0;
    std::vector<std::string> taken;     // files read anew, and "drawings", "sounds"
    std::vector<std::string> problems;  // "FILE: CLIP: MESSAGE", for the files kept as they were
};

struct AuthorPanelSources {
    std::function<std::vector<TrackRow>()> tracks;
    std::function<std::vector<std::pair<std::string, std::string>>()> sound;
};

}  // namespace sdl
