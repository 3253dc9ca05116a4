/*
 * Runs the lamp post from its frame actions: it waits on frame 1, jumps from frame 75 back to "ON"
 * for as long as it is lit, and ends on "standby" through frame 81.
 */
#include "cover/lampione.h"

#include "runtime/stage.h"

namespace book {

LAMPIONE_Copertina_42::LAMPIONE_Copertina_42() {
    action(1, &LAMPIONE_Copertina_42::frame1);
    action(20, &LAMPIONE_Copertina_42::frame20);
    action(75, &LAMPIONE_Copertina_42::frame75);
    action(80, &LAMPIONE_Copertina_42::frame80);
    action(81, &LAMPIONE_Copertina_42::frame81);
}

void LAMPIONE_Copertina_42::frame1() { stop(); }

void LAMPIONE_Copertina_42::frame20() { TRANS_1_falena_myChannel = stage().sound().play("TRANS_1_falena"); }

void LAMPIONE_Copertina_42::frame75() { playFrom("ON"); }

void LAMPIONE_Copertina_42::frame80() {
    // The field holds only the latest channel, and kNoChannel until frame 20 has first run.
    if (TRANS_1_falena_myChannel != rt::kNoChannel) stage().sound().stop(TRANS_1_falena_myChannel);
}

void LAMPIONE_Copertina_42::frame81() { holdAt("standby"); }

}  // namespace book
