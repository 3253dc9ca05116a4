#pragma once
// An interlude's transition clip, run from tables. An interlude plays straight
// through and does the same few things at fixed frames: it arms taps on its
// props and cats, starts one-shot sounds, moves its children (the cats to their
// obstacle labels near the end), so one class runs every interlude from two
// constexpr tables, as the props run from theirs:
//
// - taps (`Tap`): what a touch-begin handler does, one per handler name;
// - steps (`InterludeStep`): the frame actions, in frame order, each on one
//   instance path or on a list of them, under the clip.
//
//     constexpr Tap tapObject10 = tap::toggle("tapObject10", ToggleRule::twoWay);
//     constexpr InterludeStep TR05_ORTO_365[] = {
//         touchPoints(1), arm(1, tapObject10, kVegetables),
//         playFrom(854, "B_GATTONE", "B_ostacolo"), playFrom(854, "S_GATTINO", "S_ostacolo"),
//     };
//     std::span<const InterludeStep> TR05_ORTO_365_steps() { return TR05_ORTO_365; }
//
// with one line in interludes/register_interludes.cpp:
//
//     factory.add("TR05_ORTO_365", makeInterlude<TR05_ORTO_365_steps>);
//
// Taps are owned by the clip, so they go when the story timeline leaves the
// scene. A step resolves its paths when it runs, so a tap is armed on the
// instance present at that frame; a tap resolves its target when it fires. An
// interlude that needs fields of its own (a kept channel, a copied frame) names
// them in its steps; `channel()` and `number()` read them back. A step may carry a condition on another
// instance's label (`ifAt`, `unlessAt`). The steps of one frame run in table
// order. On one touch the handlers run in the order armed: the clip's frame 1
// runs before the story timeline's hook on that frame (a child's frame comes
// first), its later frames after it.
//
// A table that needs something no kind here says grows a kind (and a case in
// interlude_clip.cpp) rather than a class of its own.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "input/guarded_tap.h"
#include "props/prop_toggle.h"
#include "runtime/clip.h"
#include "runtime/sound.h"

namespace rt {
class ClipFactory;
}

namespace book {

using Paths = std::span<const std::string_view>;

// What a tap handler does when a touch begins on the instance it is armed on.
enum class TapDo : std::uint8_t {
    toggle,   // a prop toggle rule on the touched prop, or on `target` (a tap area's prop)
    guarded,  // a guarded tap on the touched cat: below `bound`, `sound` then `label`
    play,     // when `when` holds for `target` (the touched clip if empty): `sound`, then `label`
    bloom,    // a flower on frame 1 opens with `sound`; on any other frame `sound2` and it closes
};

enum class TapWhen : std::uint8_t { always, atStandby, frameBelow };

struct Tap {
    std::string_view name;  // the handler's name
    TapDo what;
    ToggleRule rule = ToggleRule::twoWay;  // toggle
    std::string_view target{};             // toggle, play: path under the clip; empty: the touched clip
    std::string_view sound{};              // a one-shot sound, or empty
    std::string_view sound2{};             // bloom: the closing sound
    std::string_view label{};              // guarded, play: what the target plays (empty: nothing)
    TapWhen when = TapWhen::always;        // play
    int bound = 0;                         // guarded, play with frameBelow: exclusive frame bound
};

namespace tap {
constexpr Tap toggle(std::string_view name, ToggleRule rule) { return {.name = name, .what = TapDo::toggle, .rule = rule}; }
// A tap area that toggles another prop.
constexpr Tap toggleTarget(std::string_view name, ToggleRule rule, std::string_view target) {
    return {.name = name, .what = TapDo::toggle, .rule = rule, .target = target};
}
constexpr Tap guarded(std::string_view name, int bound, std::string_view label, std::string_view sound = {}) {
    return {.name = name, .what = TapDo::guarded, .sound = sound, .label = label, .bound = bound};
}
// `target` plays from `label`, after `sound` if one is given.
constexpr Tap play(std::string_view name, std::string_view target, std::string_view label,
                   std::string_view sound = {}) {
    return {.name = name, .what = TapDo::play, .target = target, .sound = sound, .label = label};
}
constexpr Tap playAtStandby(std::string_view name, std::string_view target, std::string_view label) {
    return {.name = name, .what = TapDo::play, .target = target, .label = label, .when = TapWhen::atStandby};
}
constexpr Tap playBelow(std::string_view name, std::string_view target, int bound, std::string_view label) {
    return {.name = name, .what = TapDo::play, .target = target, .label = label, .when = TapWhen::frameBelow,
            .bound = bound};
}
constexpr Tap sound(std::string_view name, std::string_view asset) {
    return {.name = name, .what = TapDo::play, .sound = asset};
}
// The flower toggle: "apri_fiore" from frame 1, "chiudi_fiore" from anywhere else.
constexpr Tap bloom(std::string_view name, std::string_view opens, std::string_view closes) {
    return {.name = name, .what = TapDo::bloom, .sound = opens, .sound2 = closes};
}
}  // namespace tap

// What an interlude does at one of its frames.
enum class InterludeDo : std::uint8_t {
    touchPoints,  // input mode: touch points
    arm,          // arm `tap` on the paths
    disarm,       // take the handler `name` off the paths
    sound,        // a one-shot sound `name`
    soundKept,    // a sound `name` played `loops` times, its channel kept in the field `field`
    stopKept,     // stop the channel kept in `field`
    playFrom,     // the paths play from the label `name`
    holdAt,       // the paths hold at the label `name`
    playFromFrame,
    holdAtFrame,
    playFromFrameOf,  // the path plays from the frame `from` shows this tick, kept first in the field `field`
};

struct InterludeStep {
    int frame;
    InterludeDo what;
    std::string_view path{};  // one instance under the clip, or
    Paths paths{};            // several
    std::string_view name{};  // label, sound or handler name
    const Tap* tap = nullptr;
    std::string_view field{};
    int to = 0;     // a frame to go to
    int loops = 1;  // soundKept
    // The step runs only while `ifPath`'s current label is (or, with ifNot, is not) `ifLabel`.
    std::string_view ifPath{};
    std::string_view ifLabel{};
    bool ifNot = false;
    std::string_view from{};  // playFromFrameOf: the instance whose frame is copied

    constexpr InterludeStep ifAt(std::string_view p, std::string_view label) const {
        InterludeStep s = *this;
        s.ifPath = p;
        s.ifLabel = label;
        return s;
    }
    constexpr InterludeStep unlessAt(std::string_view p, std::string_view label) const {
        InterludeStep s = ifAt(p, label);
        s.ifNot = true;
        return s;
    }
};

namespace step {
constexpr InterludeStep touchPoints(int f) { return {.frame = f, .what = InterludeDo::touchPoints}; }
constexpr InterludeStep arm(int f, const Tap& t, std::string_view p) {
    return {.frame = f, .what = InterludeDo::arm, .path = p, .tap = &t};
}
constexpr InterludeStep arm(int f, const Tap& t, Paths ps) {
    return {.frame = f, .what = InterludeDo::arm, .paths = ps, .tap = &t};
}
constexpr InterludeStep disarm(int f, std::string_view handler, std::string_view p) {
    return {.frame = f, .what = InterludeDo::disarm, .path = p, .name = handler};
}
constexpr InterludeStep disarm(int f, std::string_view handler, Paths ps) {
    return {.frame = f, .what = InterludeDo::disarm, .paths = ps, .name = handler};
}
constexpr InterludeStep sound(int f, std::string_view asset) {
    return {.frame = f, .what = InterludeDo::sound, .name = asset};
}
constexpr InterludeStep soundKept(int f, std::string_view asset, std::string_view field, int loops = 1) {
    return {.frame = f, .what = InterludeDo::soundKept, .name = asset, .field = field, .loops = loops};
}
constexpr InterludeStep stopKept(int f, std::string_view field) {
    return {.frame = f, .what = InterludeDo::stopKept, .field = field};
}
constexpr InterludeStep playFrom(int f, std::string_view p, std::string_view label) {
    return {.frame = f, .what = InterludeDo::playFrom, .path = p, .name = label};
}
constexpr InterludeStep holdAt(int f, std::string_view p, std::string_view label) {
    return {.frame = f, .what = InterludeDo::holdAt, .path = p, .name = label};
}
constexpr InterludeStep playFromFrame(int f, std::string_view p, int to) {
    return {.frame = f, .what = InterludeDo::playFromFrame, .path = p, .to = to};
}
constexpr InterludeStep holdAtFrame(int f, std::string_view p, int to) {
    return {.frame = f, .what = InterludeDo::holdAtFrame, .path = p, .to = to};
}
// A second figure brought into step with the first, through a field of the clip.
constexpr InterludeStep playFromFrameOf(int f, std::string_view p, std::string_view from, std::string_view field) {
    return {.frame = f, .what = InterludeDo::playFromFrameOf, .path = p, .field = field, .from = from};
}
}  // namespace step

class InterludeClip : public rt::Clip {
public:
    explicit InterludeClip(std::span<const InterludeStep> steps);

    // The channel a soundKept step left in `field`, or none.
    rt::ChannelId channel(std::string_view field) const;
    // The frame a playFromFrameOf step kept in `field`; 0 before it ran.
    double number(std::string_view field) const;

private:
    void runFrame();  // every frame with steps
    void run(const InterludeStep& s);
    void copyFrame(const InterludeStep& s);
    void arm(rt::Clip& on, const Tap& t);
    void tapped(const Tap& t, rt::Event& e);

    std::span<const InterludeStep> steps_;
    std::vector<std::pair<std::string_view, rt::ChannelId>> channels_;
    std::vector<std::pair<std::string_view, double>> numbers_;
};

// The maker of an interlude's clip type, for the clip factory.
template <std::span<const InterludeStep> (*Steps)()>
std::unique_ptr<rt::Clip> makeInterlude() {
    return std::make_unique<InterludeClip>(Steps());
}

}  // namespace book
