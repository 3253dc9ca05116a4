/*
 * Restarts the creeping walk at B_inizio_camminata on reaching frame 53, and keeps a whisker
 * stretch from 55 to 81 beyond that point.
 */
#include "characters/gattone_camm_quatta.h"

namespace book {

B_GATTONE_camm_quatta_552::B_GATTONE_camm_quatta_552() {
    action(53, &B_GATTONE_camm_quatta_552::frame53);
    action(55, &B_GATTONE_camm_quatta_552::frame55);
    action(81, &B_GATTONE_camm_quatta_552::frame81);
}

void B_GATTONE_camm_quatta_552::frame53() { playFrom("B_inizio_camminata"); }

// Silent here: the scene whispers.
void B_GATTONE_camm_quatta_552::frame55() { body().playFrom("baffi"); }

// Rejoins the walk at a different label from the one frame 53 uses.
void B_GATTONE_camm_quatta_552::frame81() { playFrom("B_loop_camminata"); }

}  // namespace book
