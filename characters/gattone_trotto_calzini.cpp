/*
 * Loops the trot by returning to B_trotto at frame 27, which keeps playback out of the sock jump
 * at 35 to 61 until something plays it; the jump then returns to the same label.
 */
#include "characters/gattone_trotto_calzini.h"

#include "runtime/stage.h"

namespace book {

B_GATTONE_trotto_calzini_415::B_GATTONE_trotto_calzini_415() {
    action(27, &B_GATTONE_trotto_calzini_415::frame27);
    action(35, &B_GATTONE_trotto_calzini_415::frame35);
    action(61, &B_GATTONE_trotto_calzini_415::frame61);
}

void B_GATTONE_trotto_calzini_415::frame27() { playFrom("B_trotto"); }

void B_GATTONE_trotto_calzini_415::frame35() {
    body().playFrom("trotto_calze");
    stage().sound().play("GATTONESALTOTRANSIZIONE");
    stage().sound().play("SCENA_1_gattonesalta");
}

void B_GATTONE_trotto_calzini_415::frame61() { playFrom("B_trotto"); }

}  // namespace book
