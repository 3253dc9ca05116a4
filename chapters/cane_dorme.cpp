#include "chapters/cane_dorme.h"

#include "runtime/stage.h"

namespace book {

CANE_dorme_508::CANE_dorme_508() {
    action(1, &CANE_dorme_508::frame1);
    action(169, &CANE_dorme_508::frame169);
    action(208, &CANE_dorme_508::frame208);
}

void CANE_dorme_508::onCreated() { listen(*this, rt::EventType::removed, "leaving", &CANE_dorme_508::leaving); }

// Played from frame 1 again, the dog starts its snoring over rather than
// snoring twice.
void CANE_dorme_508::frame1() {
    snoring_.stopAndDiscard(stage());
    snoring_.dropPair(stage());
    snoring_.start(stage());
}

void CANE_dorme_508::frame169() { playFrom("dorme_inizio"); }

void CANE_dorme_508::frame208() { playFrom(2); }

// The pair stays: with no channel left, the next deactivation drops it.
void CANE_dorme_508::leaving(rt::Event&) { snoring_.stopAndDiscard(stage()); }

}  // namespace book
