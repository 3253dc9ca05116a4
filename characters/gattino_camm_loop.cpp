#include "characters/gattino_camm_loop.h"

namespace book {

S_GATTINO_camm_loop_81::S_GATTINO_camm_loop_81() {
    action(1, &S_GATTINO_camm_loop_81::frame1);
    action(17, &S_GATTINO_camm_loop_81::frame17);
    action(25, &S_GATTINO_camm_loop_81::frame25);
    action(41, &S_GATTINO_camm_loop_81::frame41);
}

// The body rests after a whisker twitch; each round of the walk sets it going.
void S_GATTINO_camm_loop_81::frame1() { body().play(); }

void S_GATTINO_camm_loop_81::frame17() { playFrom("S_walk"); }

// Silent here: the scene whispers.
void S_GATTINO_camm_loop_81::frame25() { body().playFrom("baffi"); }

void S_GATTINO_camm_loop_81::frame41() { playFrom("S_walk"); }

}  // namespace book
