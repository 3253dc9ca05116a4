/*
 * Rests the seated body on frame 1 and starts the head's yawn or look from frames 20 and 100, so
 * both clips move together; the last frame of each stretch holds the body at 1 again.
 */
#include "characters/gattino_corpo_seduto.h"

namespace book {

S_corpoT_seduto_6::S_corpoT_seduto_6() {
    action(1, &S_corpoT_seduto_6::frame1);
    action(20, &S_corpoT_seduto_6::frame20);
    action(65, &S_corpoT_seduto_6::frame65);
    action(100, &S_corpoT_seduto_6::frame100);
    action(140, &S_corpoT_seduto_6::frame140);
    action(200, &S_corpoT_seduto_6::frame200);
}

void S_corpoT_seduto_6::frame1() { stop(); }
void S_corpoT_seduto_6::frame20() { head().playFrom("S_sbadiglio_faccia"); }
void S_corpoT_seduto_6::frame65() { holdAt(1); }
void S_corpoT_seduto_6::frame100() { head().playFrom("S_guarda_faccia"); }
void S_corpoT_seduto_6::frame140() { holdAt(1); }
// Unlike the stretches that end at 65 and 140, this one starts nothing on the head.
void S_corpoT_seduto_6::frame200() { holdAt(1); }

}  // namespace book
