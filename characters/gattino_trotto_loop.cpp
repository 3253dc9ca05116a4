/*
 * Loops the trot back to S_trotto at frame 21 and, when sent to the jump stretch, starts the
 * body's jump at 26 and rejoins the loop at 46.
 */
#include "characters/gattino_trotto_loop.h"

#include "runtime/stage.h"

namespace book {

S_GATTINO_trotto_loop_77::S_GATTINO_trotto_loop_77() {
    action(21, &S_GATTINO_trotto_loop_77::frame21);
    action(26, &S_GATTINO_trotto_loop_77::frame26);
    action(46, &S_GATTINO_trotto_loop_77::frame46);
}

void S_GATTINO_trotto_loop_77::frame21() { playFrom("S_trotto"); }

void S_GATTINO_trotto_loop_77::frame26() {
    body().playFrom("touch_salto");
    // A draw of 1 picks the first meow.
    stage().sound().play(stage().random().choose(2) == 1 ? "GATTINOMIAGOLIO2" : "GATTINOMIAGOLIO3");
    stage().sound().play("SCENA_1_gattinosalta");
}

void S_GATTINO_trotto_loop_77::frame46() { playFrom("S_trotto"); }

}  // namespace book
