#include "characters/gattone_gattino_camm.h"

namespace book {

B_GATTONE_gattino_camm_171::B_GATTONE_gattino_camm_171() {
    action(1, &B_GATTONE_gattino_camm_171::frame1);
    action(29, &B_GATTONE_gattino_camm_171::frame29);
}

// Each round of the walk puts the figure back on its walking pose.
void B_GATTONE_gattino_camm_171::frame1() { at("gattone_finestre").holdAt(2); }

void B_GATTONE_gattino_camm_171::frame29() { playFrom("B_camm_gatt"); }

}  // namespace book
