/*
 * Loops the trot back to B_trotto at frame 27 and, when sent to the jump stretch, starts the
 * body's jump at 35 and rejoins the loop at 61.
 */
#include "characters/gattone_trotto_loop.h"

#include "runtime/stage.h"

namespace book {

B_GATTONE_trotto_loop_79::B_GATTONE_trotto_loop_79() {
    action(27, &B_GATTONE_trotto_loop_79::frame27);
    action(35, &B_GATTONE_trotto_loop_79::frame35);
    action(61, &B_GATTONE_trotto_loop_79::frame61);
}

void B_GATTONE_trotto_loop_79::frame27() { playFrom("B_trotto"); }

void B_GATTONE_trotto_loop_79::frame35() {
    body().playFrom("touch_salto");
    // A draw of 1 picks the first meow.
    stage().sound().play(stage().random().choose(2) == 1 ? "GATTONEMIAGOLIO1" : "GATTONEMIAGOLIO2");
    stage().sound().play("SCENA_1_gattonesalta");
}

void B_GATTONE_trotto_loop_79::frame61() { playFrom("B_trotto"); }

}  // namespace book
