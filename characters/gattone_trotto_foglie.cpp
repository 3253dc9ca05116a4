/*
 * Holds two loops, a plain trot and a trot through leaves, each followed by its own jump stretch.
 * Frames 27 and 54 return to B_trotto, 91 and 118 to B_trotto_foglie, so a jump never switches the
 * cat from one loop to the other.
 */
#include "characters/gattone_trotto_foglie.h"

#include "runtime/stage.h"

namespace book {

B_GATTONE_trotto_foglie_326::B_GATTONE_trotto_foglie_326() {
    action(27, &B_GATTONE_trotto_foglie_326::frame27);
    action(34, &B_GATTONE_trotto_foglie_326::frame34);
    action(54, &B_GATTONE_trotto_foglie_326::frame54);
    action(91, &B_GATTONE_trotto_foglie_326::frame91);
    action(98, &B_GATTONE_trotto_foglie_326::frame98);
    action(118, &B_GATTONE_trotto_foglie_326::frame118);
}

void B_GATTONE_trotto_foglie_326::frame27() { playFrom("B_trotto"); }

// A silent jump.
void B_GATTONE_trotto_foglie_326::frame34() { body().playFrom("touch_salto"); }

void B_GATTONE_trotto_foglie_326::frame54() { playFrom("B_trotto"); }

void B_GATTONE_trotto_foglie_326::frame91() { playFrom("B_trotto_foglie"); }

void B_GATTONE_trotto_foglie_326::frame98() {
    body().playFrom("touch_salto");
    // A draw of 1 gives the first meow, any other the second; the jump sound is started as well.
    stage().sound().play(stage().random().choose(2) == 1 ? "GATTONEMIAGOLIO1" : "GATTONEMIAGOLIO2");
    stage().sound().play("SCENA_1_gattonesalta");
}

void B_GATTONE_trotto_foglie_326::frame118() { playFrom("B_trotto_foglie"); }

}  // namespace book
