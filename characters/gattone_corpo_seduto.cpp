/*
 * Rests on frame 1 until one of its stretches is played, starts a face stretch at that stretch's
 * action frame, and returns to frame 1 at its end. It keeps no timer and makes no sound.
 */
#include "characters/gattone_corpo_seduto.h"

namespace book {

B_corpoT_seduto_29::B_corpoT_seduto_29() {
    action(1, &B_corpoT_seduto_29::frame1);
    action(20, &B_corpoT_seduto_29::frame20);
    action(62, &B_corpoT_seduto_29::frame62);
    action(100, &B_corpoT_seduto_29::frame100);
    action(139, &B_corpoT_seduto_29::frame139);
    action(160, &B_corpoT_seduto_29::frame160);
    action(199, &B_corpoT_seduto_29::frame199);
    action(220, &B_corpoT_seduto_29::frame220);
    action(259, &B_corpoT_seduto_29::frame259);
}

void B_corpoT_seduto_29::frame1() { stop(); }
void B_corpoT_seduto_29::frame20() { face().playFrom("B_sbadiglia_sed_faccia"); }
// Without this hold the playhead would run on into the look at frame 100.
void B_corpoT_seduto_29::frame62() { holdAt(1); }
void B_corpoT_seduto_29::frame100() { face().playFrom("B_guarda_sed_faccia"); }
void B_corpoT_seduto_29::frame139() { holdAt(1); }
// The same face yawn as at frame 20, but the body leaves it 39 frames here, not 42.
void B_corpoT_seduto_29::frame160() { face().playFrom("B_sbadiglia_sed_faccia"); }
void B_corpoT_seduto_29::frame199() { holdAt(1); }
// Looks down from the wall.
void B_corpoT_seduto_29::frame220() { face().playFrom("guarda_basso_muretto"); }
void B_corpoT_seduto_29::frame259() { holdAt(1); }

}  // namespace book
