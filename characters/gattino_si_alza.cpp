/*
 * Plays the get-up sound on frame 1, records its channel in the story's globals, and halts on
 * frame 8.
 */
#include "characters/gattino_si_alza.h"

#include "runtime/stage.h"
#include "shell/story_timeline.h"

namespace book {

S_GATTINO_si_alza__7__20::S_GATTINO_si_alza__7__20() {
    action(1, &S_GATTINO_si_alza__7__20::frame1);
    action(8, &S_GATTINO_si_alza__7__20::frame8);
}

void S_GATTINO_si_alza__7__20::frame1() {
    const rt::ChannelId ch = stage().sound().play("GATTINOSIALZA");
    // With no story to be found the sound still plays, but its channel is not recorded.
    if (STORIA* story = storyOf(*this)) story->globals().GATTINO_SI_ALZA_sound = ch;
}

void S_GATTINO_si_alza__7__20::frame8() { stop(); }

}  // namespace book
