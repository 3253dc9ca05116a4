/*
 * Loops the trot by returning to S_trotto at frame 21, which keeps playback out of the jump
 * stretch at 30 to 50 until something plays it; the jump returns to the same label.
 */
#include "characters/gattino_trotto_calzini.h"

#include "runtime/stage.h"

namespace book {

S_GATTINO_trotto_calzini_421::S_GATTINO_trotto_calzini_421() {
    action(21, &S_GATTINO_trotto_calzini_421::frame21);
    action(30, &S_GATTINO_trotto_calzini_421::frame30);
    action(50, &S_GATTINO_trotto_calzini_421::frame50);
}

void S_GATTINO_trotto_calzini_421::frame21() { playFrom("S_trotto"); }

void S_GATTINO_trotto_calzini_421::frame30() {
    body().playFrom("touch");
    stage().sound().play("GATTINOSALTOTRANSIZIONE");
    stage().sound().play("SCENA_1_gattinosalta");
}

void S_GATTINO_trotto_calzini_421::frame50() { playFrom("S_trotto"); }

}  // namespace book
