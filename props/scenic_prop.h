#pragma once
// Scenery props: the small touchable things of the intro, the interludes and the
// kitchen. Every prop's logic is a short list of frame actions (stop, a one-shot
// sound, a move of itself or of a child), so one class runs them all from a
// table per clip type, and the tables read as the props' own timelines do.
// The tap rules that scenes arm on props live in props/prop_toggle.h.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "runtime/clip.h"
#include "runtime/sound.h"
#include "shell/story_globals.h"

namespace rt {
class ClipFactory;
}

namespace book {

// What a prop does at one of its frames.
enum class PropDo : std::uint8_t {
    stop,
    playOn,
    sound,           // a one-shot sound
    soundKept,       // a one-shot sound whose channel the story's globals keep
    soundHeld,       // a one-shot sound whose channel the prop keeps, to stop it later
    stopHeld,        // stops the sound the prop kept
    soundOneOf,      // one of three sounds, each equally likely
    holdAt,          // label
    holdAtFrame,     // frame
    playFrom,        // label
    childPlayFrom,   // child, label
    childFromFrame,  // child, frame
    childPlayOn,     // child
    playFromFrame,   // frame
    childHoldAt,     // child, frame: a part set still
};

struct PropStep {
    int frame;
    PropDo what;
    std::string_view name{};    // the sound, the label or the child
    std::string_view second{};  // the child's label, or the second of three sounds
    std::string_view third{};   // the third of three sounds
    int to = 0;                 // a frame to go to
    rt::ChannelId StoryGlobals::*kept = nullptr;
};

// The steps of one frame run in table order.
namespace step {
constexpr PropStep stop(int f) { return {f, PropDo::stop}; }
constexpr PropStep playOn(int f) { return {f, PropDo::playOn}; }
constexpr PropStep sound(int f, std::string_view s) { return {f, PropDo::sound, s}; }
constexpr PropStep soundKept(int f, std::string_view s, rt::ChannelId StoryGlobals::*slot) {
    return {f, PropDo::soundKept, s, {}, {}, 0, slot};
}
constexpr PropStep soundHeld(int f, std::string_view s) { return {f, PropDo::soundHeld, s}; }
constexpr PropStep stopHeld(int f) { return {f, PropDo::stopHeld}; }
constexpr PropStep soundOneOf(int f, std::string_view a, std::string_view b, std::string_view c) {
    return {f, PropDo::soundOneOf, a, b, c};
}
constexpr PropStep holdAt(int f, std::string_view label) { return {f, PropDo::holdAt, label}; }
constexpr PropStep holdAtFrame(int f, int to) { return {f, PropDo::holdAtFrame, {}, {}, {}, to}; }
constexpr PropStep playFrom(int f, std::string_view label) { return {f, PropDo::playFrom, label}; }
constexpr PropStep childPlayFrom(int f, std::string_view child, std::string_view label) {
    return {f, PropDo::childPlayFrom, child, label};
}
constexpr PropStep childFromFrame(int f, std::string_view child, int to) {
    return {f, PropDo::childFromFrame, child, {}, {}, to};
}
constexpr PropStep childPlayOn(int f, std::string_view child) { return {f, PropDo::childPlayOn, child}; }
constexpr PropStep playFromFrame(int f, int to) { return {f, PropDo::playFromFrame, {}, {}, {}, to}; }
constexpr PropStep childHoldAt(int f, std::string_view child, int to) {
    return {f, PropDo::childHoldAt, child, {}, {}, to};
}
}  // namespace step

class ScenicProp : public rt::Clip {
public:
    explicit ScenicProp(std::span<const PropStep> steps);

    // The sound the prop holds (the pots' bubbling), or none.
    rt::ChannelId heldChannel() const { return held_; }

private:
    void runFrame();  // every frame with steps

    std::span<const PropStep> steps_;
    rt::ChannelId held_ = rt::kNoChannel;
};

// The factory's maker of a prop run from the table `Steps`:
//   factory.add("OBJ_MATTONI_108", makeProp<kMattoni>);
template <const auto& Steps>
std::unique_ptr<rt::Clip> makeProp() {
    return std::make_unique<ScenicProp>(std::span<const PropStep>(Steps));
}

// Registers every prop clip type and the props' own children.
void registerProps(rt::ClipFactory& factory);

}  // namespace book
