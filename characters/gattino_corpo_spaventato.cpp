/*
 * Stops the body on frame 1 and starts the face's fright there, so the face moves over a still
 * body.
 */
#include "characters/gattino_corpo_spaventato.h"

namespace book {

S_corpoT_spaventato_203::S_corpoT_spaventato_203() {
    action(1, &S_corpoT_spaventato_203::frame1);
    action(36, &S_corpoT_spaventato_203::frame36);
}

void S_corpoT_spaventato_203::frame1() {
    stop();
    at("faccia").playFrom("S_spavento");
}

void S_corpoT_spaventato_203::frame36() { holdAt(1); }

}  // namespace book
