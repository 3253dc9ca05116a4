/*
 * Holds two loops, a plain trot and a trot through leaves, each with a jump stretch placed after
 * the frame that closes the loop. Frames 21 and 46 return to S_trotto, 77 and 102 to
 * S_trotto_foglie, so a jump comes back to the loop it belongs to.
 */
#include "characters/gattino_trotto_foglie.h"

#include "runtime/stage.h"

namespace book {

S_GATTINO_trotto_foglie_324::S_GATTINO_trotto_foglie_324() {
    action(21, &S_GATTINO_trotto_foglie_324::frame21);
    action(26, &S_GATTINO_trotto_foglie_324::frame26);
    action(46, &S_GATTINO_trotto_foglie_324::frame46);
    action(77, &S_GATTINO_trotto_foglie_324::frame77);
    action(82, &S_GATTINO_trotto_foglie_324::frame82);
    action(102, &S_GATTINO_trotto_foglie_324::frame102);
}

void S_GATTINO_trotto_foglie_324::frame21() { playFrom("S_trotto"); }

// A silent jump.
void S_GATTINO_trotto_foglie_324::frame26() { body().playFrom("touch_salto"); }

void S_GATTINO_trotto_foglie_324::frame46() { playFrom("S_trotto"); }

void S_GATTINO_trotto_foglie_324::frame77() { playFrom("S_trotto_foglie"); }

void S_GATTINO_trotto_foglie_324::frame82() {
    body().playFrom("touch_salto");
    // A draw of 1 gives the first meow, any other the second; the jump sound plays as well either
    // way.
    stage().sound().play(stage().random().choose(2) == 1 ? "GATTINOMIAGOLIO2" : "GATTINOMIAGOLIO3");
    stage().sound().play("SCENA_1_gattinosalta");
}

void S_GATTINO_trotto_foglie_324::frame102() { playFrom("S_trotto_foglie"); }

}  // namespace book
