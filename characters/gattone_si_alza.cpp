/*
 * Plays the get-up sound on frame 1, records its channel in the story's globals, and halts on
 * frame 7.
 */
#include "characters/gattone_si_alza.h"

#include "runtime/stage.h"
#include "shell/story_timeline.h"

namespace book {

B_GATTONE_si_alza_57::B_GATTONE_si_alza_57() {
    action(1, &B_GATTONE_si_alza_57::frame1);
    action(7, &B_GATTONE_si_alza_57::frame7);
}

void B_GATTONE_si_alza_57::frame1() {
    const rt::ChannelId ch = stage().sound().play("GATTONESIALZA");
    // The channel is recorded only when a story is found; the sound plays regardless.
    if (STORIA* story = storyOf(*this)) story->globals().GATTONESIALZA_sound = ch;
}

// On its feet.
void B_GATTONE_si_alza_57::frame7() { stop(); }

}  // namespace book
