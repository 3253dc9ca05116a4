/*
 * Runs once through 35 frames: the body starts at once, its face joins at frame 10, and this clip
 * then halts.
 */
#include "characters/gattino_spaventato.h"

namespace book {

S_GATTINO_spaventato_202::S_GATTINO_spaventato_202() {
    action(1, &S_GATTINO_spaventato_202::frame1);
    action(10, &S_GATTINO_spaventato_202::frame10);
    action(35, &S_GATTINO_spaventato_202::frame35);
}

void S_GATTINO_spaventato_202::frame1() { body().playFrom(2); }

// The face is looked up through the body because it is the body's child, not this clip's.
void S_GATTINO_spaventato_202::frame10() { body().at("faccia").playFrom("S_spavento"); }

void S_GATTINO_spaventato_202::frame35() { stop(); }

}  // namespace book
