#pragma once
// A chapter's level clip as a table. Every chapter (and the kitchen's level
// clip, where it fits) is one LevelClip run from its LevelTable: the frame
// actions in frame order, each a row of the small vocabulary below, plus the
// chapter's steps (chapters/step.h), reaction taps and tracks. A chapter unit
// is then its tables and one registration line:
//
//   constexpr FrameRow kFrames[] = {
//       {.at = 1, .then = childPlayFrom("ostacolo", "ostacolo")},
//       {.at = 9, .then = holdAt("s1_start_gattino")},
//       {.at = 243, .when = catBetween(Cat::big, 350, 380), .then = holdAt("s1_start_gattone")},
//       ...
//   };
//
// Rules of the rows:
// - The rows of one frame run in table order. A row that moves the level to
//   another frame ends that frame's rows: the target frame ran its own.
// - `when` is a test on a cat's current frame (bounds strict on both sides) or
//   on one of the level's flags; `then` runs when it holds, `otherwise` when
//   it does not (by default nothing: the level plays on).
// - A Before handler (and a sound press) the level arms on a cat follows that
//   instance name across the clip swaps of the level's own timeline: where the
//   timeline places another clip under `B_GATTONE`, it is armed on the new one
//   until it is used or the level is left. A reaction tap plays the cat's own
//   stretches, so it stays with the clip it was armed on, as a step's set does.
//   The guarded taps the story timeline arms on the level's cats for the whole
//   scene (the kitchen's whispers) follow the cats across swaps as well.
// - Pose rows (LevelTable::poses) are rows like the others, for the look of a
//   stretch only: they hold a cat's body on one of its drawings.
// - `call` is the escape hatch for what no row can say: a plain function of
//   the chapter's unit. Use it rarely.
// - Tracks are the chapter's SuspendableTracks, started by name; the next
//   interlude's music and where the exit leads come from the chapter registry
//   (shell/chapter_registry.h), by the level clip's type. A track of the table
//   that plays the interlude's music (a second exit's own field set for it) is
//   carried on into the interlude, as `music()` is; the others go with the
//   chapter's scene.
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chapters/step.h"
#include "props/prop_toggle.h"
#include "runtime/clip.h"
#include "shell/story_globals.h"
#include "sound/suspendable_track.h"

namespace rt {
class ClipFactory;
}

namespace book {

struct ChapterEntry;

// What one row does.
enum class Do : std::uint8_t {
    nothing,
    // The level clip itself: a label, or a frame when the label is empty.
    playOn,
    stop,
    holdAt,
    playFrom,
    // The step model.
    setUpStep,     // name: the step
    armStepInput,  // name: the step, whose input armed early this is
    armBefore,     // cat, name: the handler, second: the label it plays
    armTap,        // name: a reaction tap of the table
    removeTap,     // name: a reaction tap of the table
    armSoundPress, // cat, name: the handler, second: the one-shot it plays
    removePress,   // name: the handler, second: the instance it is on
    setGestures,
    // Sounds.
    startTrack,    // name: a track of the table
    startMusic,    // the next interlude's music
    sound,         // name: a one-shot
    stopAllSounds,
    // A child at a path under the level clip.
    childPlayOn,
    childStop,
    childHoldAt,
    childPlayFrom,
    childFromSaved,  // plays from the frame kept in a StoryGlobals field
    saveFrame,       // keeps the child's current frame in a StoryGlobals field
    setFlag,         // name: the flag, n: its value
    propTap,         // second: the prop's path, name: the handler, n: its ToggleRule
    // The exit.
    homeIcon,        // the parent's `bottone_home` plays from "end_ico_home"
    saveCats,        // GATTONE_frame and GATTINO_frame
    leave,           // the story timeline plays from frame 1 of the next scene
    leaveAlt,        // ... of the second way out
    call,            // fn
    homeFrom,        // the parent's `bottone_home` plays from frame n (placed and armed anew)
    openStore,       // name: a local store, opened now so its problems are told at once
};

struct Act {
    Do what = Do::nothing;
    std::string_view name = {};
    std::string_view second = {};
    int n = 0;
    Cat cat = Cat::big;
    std::optional<int> StoryGlobals::*saved = nullptr;
    LevelFn fn = nullptr;
};

struct Test {
    enum class Kind : std::uint8_t { always, catBelow, catAbove, catBetween, catOutside, flagIs };
    Kind kind = Kind::always;
    Cat cat = Cat::big;
    int low = 0;   // the bound, or the lower one
    int high = 0;  // the upper bound, or the flag's value
    std::string_view flag = {};
};

struct FrameRow {
    int at;
    Test when = {};
    Act then = {};
    Act otherwise = {};
};

struct TrackDef {
    std::string_view name;
    std::string_view asset;
    int startLoops = SuspendableTrack::kOnce;
    int resumeLoops = SuspendableTrack::kOnce;
};

struct LevelTable {
    std::span<const FrameRow> frames;  // in frame order
    std::span<const StepDef> steps;
    std::span<const ReactionTap> taps = {};
    std::span<const TrackDef> tracks = {};
    // The stretches' artwork that only code can move: the poses the tries hold
    // on the cats' bodies, in frame order. Kept apart from `frames` so that
    // table reads like the chapter's own; a frame's pose rows run after its
    // frame rows, unless those moved the level to another frame.
    std::span<const FrameRow> poses = {};
};

// --- the vocabulary of rows

constexpr Act playOn() { return {.what = Do::playOn}; }
constexpr Act stop() { return {.what = Do::stop}; }
constexpr Act holdAt(std::string_view label) { return {.what = Do::holdAt, .name = label}; }
constexpr Act holdAt(int frame) { return {.what = Do::holdAt, .n = frame}; }
constexpr Act playFrom(std::string_view label) { return {.what = Do::playFrom, .name = label}; }
constexpr Act playFrom(int frame) { return {.what = Do::playFrom, .n = frame}; }
constexpr Act setUp(std::string_view step) { return {.what = Do::setUpStep, .name = step}; }
constexpr Act armEarly(std::string_view step) { return {.what = Do::armStepInput, .name = step}; }
constexpr Act before(Cat cat, std::string_view handler, std::string_view label) {
    return {.what = Do::armBefore, .name = handler, .second = label, .cat = cat};
}
constexpr Act armTap(std::string_view tap) { return {.what = Do::armTap, .name = tap}; }
constexpr Act removeTap(std::string_view tap) { return {.what = Do::removeTap, .name = tap}; }
constexpr Act soundPress(Cat cat, std::string_view handler, std::string_view sound) {
    return {.what = Do::armSoundPress, .name = handler, .second = sound, .cat = cat};
}
constexpr Act removePress(std::string_view on, std::string_view handler) {
    return {.what = Do::removePress, .name = handler, .second = on};
}
constexpr Act gestures() { return {.what = Do::setGestures}; }
constexpr Act track(std::string_view name) { return {.what = Do::startTrack, .name = name}; }
constexpr Act music() { return {.what = Do::startMusic}; }
constexpr Act sound(std::string_view asset) { return {.what = Do::sound, .name = asset}; }
constexpr Act stopAllSounds() { return {.what = Do::stopAllSounds}; }
constexpr Act childPlayOn(std::string_view path) { return {.what = Do::childPlayOn, .name = path}; }
constexpr Act childStop(std::string_view path) { return {.what = Do::childStop, .name = path}; }
constexpr Act childHoldAt(std::string_view path, std::string_view label) {
    return {.what = Do::childHoldAt, .name = path, .second = label};
}
constexpr Act childHoldAt(std::string_view path, int frame) { return {.what = Do::childHoldAt, .name = path, .n = frame}; }
constexpr Act childPlayFrom(std::string_view path, std::string_view label) {
    return {.what = Do::childPlayFrom, .name = path, .second = label};
}
constexpr Act childPlayFrom(std::string_view path, int frame) {
    return {.what = Do::childPlayFrom, .name = path, .n = frame};
}
constexpr Act childFromSaved(std::string_view path, std::optional<int> StoryGlobals::*field) {
    return {.what = Do::childFromSaved, .name = path, .saved = field};
}
constexpr Act saveFrame(std::string_view path, std::optional<int> StoryGlobals::*field) {
    return {.what = Do::saveFrame, .name = path, .saved = field};
}
constexpr Act setFlag(std::string_view flag, int value) { return {.what = Do::setFlag, .name = flag, .n = value}; }
// A prop toggle (props/prop_toggle.h) armed on a prop of the level, as a touch begin.
constexpr Act propTap(std::string_view prop, std::string_view handler, ToggleRule rule) {
    return {.what = Do::propTap, .name = handler, .second = prop, .n = static_cast<int>(rule)};
}
constexpr Act homeIcon() { return {.what = Do::homeIcon}; }
constexpr Act saveCats() { return {.what = Do::saveCats}; }
constexpr Act leave() { return {.what = Do::leave}; }
constexpr Act leaveAlt() { return {.what = Do::leaveAlt}; }
constexpr Act call(LevelFn fn) { return {.what = Do::call, .fn = fn}; }
constexpr Act homeFrom(int frame) { return {.what = Do::homeFrom, .n = frame}; }
constexpr Act openStore(std::string_view store) { return {.what = Do::openStore, .name = store}; }

constexpr Test catBelow(Cat c, int bound) { return {.kind = Test::Kind::catBelow, .cat = c, .low = bound}; }
constexpr Test catAbove(Cat c, int bound) { return {.kind = Test::Kind::catAbove, .cat = c, .low = bound}; }
constexpr Test catBetween(Cat c, int above, int below) {
    return {.kind = Test::Kind::catBetween, .cat = c, .low = above, .high = below};
}
// Below `low` or above `high`.
constexpr Test catOutside(Cat c, int low, int high) {
    return {.kind = Test::Kind::catOutside, .cat = c, .low = low, .high = high};
}
constexpr Test flagIs(std::string_view flag, int value) {
    return {.kind = Test::Kind::flagIs, .high = value, .flag = flag};
}

// --- the interpreter

class LevelClip : public rt::Clip {
public:
    explicit LevelClip(const LevelTable& table);

    const LevelTable& table() const { return table_; }
    rt::Clip& cat(Cat c) { return at(catInstance(c)); }
    // The step's tap guard; null for a step without one.
    TapGuard* guard(const StepDef& step);
    int flag(std::string_view name) const;
    // This level clip's row of the chapter registry; null for an unknown type.
    const ChapterEntry* chapter() const;

    // What a row does, also for a chapter's own functions.
    void run(const Act& act);

private:
    void runFrame();
    bool holds(const Test& test);
    const StepDef* step(std::string_view name) const;
    const ReactionTap* tap(std::string_view name) const;
    SuspendableTrack* track(std::string_view name);
    SuspendableTrack* music();  // the next interlude's, made when first started

    bool carriedAcrossSwaps(const rt::Clip& child, rt::EventType type, rt::ClipId owner, std::string_view handler) const;
    void onChildLeaving(rt::Clip& child) override;
    void onChildPlaced(rt::Clip& child) override;

    const LevelTable& table_;
    std::vector<TapGuard> guards_;  // one per step, never resized: handlers hold them
    std::deque<SuspendableTrack> tracks_;
    std::vector<std::pair<std::string_view, int>> flags_;

    // What the level (or the story timeline) had armed on a child that the
    // timeline is swapping out.
    struct Carried {
        rt::ClipId owner;
        std::string instance;
        rt::EventType type;
        std::string name;
        rt::Handler fn;
    };
    std::vector<Carried> carried_;
};

// The table a factory's `type` is built on, when it is a level clip; null otherwise.
const LevelTable* levelTableOf(const rt::ClipFactory& factory, std::string_view type);

// Makes the factory build `type` as a LevelClip on `table`.
template <const LevelTable& Table>
void addLevel(rt::ClipFactory& factory, std::string type);

}  // namespace book

#include "runtime/stage.h"

template <const book::LevelTable& Table>
void book::addLevel(rt::ClipFactory& factory, std::string type) {
    factory.add(std::move(type), []() -> std::unique_ptr<rt::Clip> { return std::make_unique<LevelClip>(Table); });
}
