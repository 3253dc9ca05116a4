/*
 * Plays a prop from a table of steps. The constructor binds `runFrame` to the frames that have
 * steps, and `runFrame` then carries out the steps of the current frame in table order. The table
 * is only viewed, so it must outlive the prop.
 */
#include "props/scenic_prop.h"

#include "runtime/stage.h"
#include "shell/story_timeline.h"

namespace book {

ScenicProp::ScenicProp(std::span<const PropStep> steps) : steps_(steps) {
    // Skips repeats that follow directly, so frames 1, 10, 10, 18 bind three actions; the steps of
    // one frame must therefore stand together.
    int bound = 0;
    for (const PropStep& s : steps_)
        if (s.frame != bound) action(bound = s.frame, &ScenicProp::runFrame);
}

void ScenicProp::runFrame() {
    const int frame = currentFrame();
    rt::Sound& sound = stage().sound();
    for (const PropStep& s : steps_) {
        if (s.frame != frame) continue;
        switch (s.what) {
        case PropDo::stop: stop(); break;
        case PropDo::playOn: play(); break;
        case PropDo::sound: sound.play(s.name); break;
        case PropDo::soundKept: {
            const rt::ChannelId ch = sound.play(s.name);
            // Without a story the sound still plays and its channel is forgotten.
            if (STORIA* story = storyOf(*this)) story->globals().*s.kept = ch;
            break;
        }
        case PropDo::soundHeld: held_ = sound.play(s.name); break;
        case PropDo::stopHeld:
            if (held_ != rt::kNoChannel) sound.stop(held_);
            // Cleared so that a second stopHeld without a new sound does nothing.
            held_ = rt::kNoChannel;
            break;
        case PropDo::soundOneOf: {
            const std::string_view pick[] = {s.name, s.second, s.third};
            // `choose` counts from 1, the array from 0.
            sound.play(pick[stage().random().choose(3) - 1]);
            break;
        }
        case PropDo::holdAt: holdAt(s.name); break;
        case PropDo::holdAtFrame: holdAt(s.to); break;
        case PropDo::playFrom: playFrom(s.name); break;
        case PropDo::childPlayFrom: at(s.name).playFrom(s.second); break;
        case PropDo::childFromFrame: at(s.name).playFrom(s.to); break;
        case PropDo::childPlayOn: at(s.name).play(); break;
        case PropDo::playFromFrame: playFrom(s.to); break;
        case PropDo::childHoldAt: at(s.name).holdAt(s.to); break;
        }
        // A move lands on another frame whose own steps have already run.
        if (currentFrame() != frame) return;
    }
}

}  // namespace book
