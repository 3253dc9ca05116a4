/*
 * Plays one stretch of frames at a time and otherwise rests on frame 1. Most stretches open by
 * starting the matching stretch of the body clip with a sound, and close by going back to a
 * standby label. Playing return_standby passes frame 5, and return_standby_muretto frame 10, where
 * the ground or wall idle timer is armed before the clip parks on frame 1. The timer then watches
 * the eye clip, takes itself off when it fires and plays an idle, so it needs another pass through
 * a return label to run again.
 */
#include "characters/gattone_alzato.h"

#include "characters/idle_timer.h"
#include "runtime/stage.h"

namespace book {

B_GATTONE_alzato_67::B_GATTONE_alzato_67() {
    action(1, &B_GATTONE_alzato_67::frame1);
    action(5, &B_GATTONE_alzato_67::frame5);
    action(6, &B_GATTONE_alzato_67::frame6);
    action(10, &B_GATTONE_alzato_67::frame10);
    action(11, &B_GATTONE_alzato_67::frame11);
    action(13, &B_GATTONE_alzato_67::frame13);
    action(15, &B_GATTONE_alzato_67::frame15);
    action(38, &B_GATTONE_alzato_67::frame38);
    action(40, &B_GATTONE_alzato_67::frame40);
    action(61, &B_GATTONE_alzato_67::frame61);
    action(70, &B_GATTONE_alzato_67::frame70);
    action(91, &B_GATTONE_alzato_67::frame91);
    action(100, &B_GATTONE_alzato_67::frame100);
    action(144, &B_GATTONE_alzato_67::frame144);
    action(160, &B_GATTONE_alzato_67::frame160);
    action(201, &B_GATTONE_alzato_67::frame201);
    action(206, &B_GATTONE_alzato_67::frame206);
    action(216, &B_GATTONE_alzato_67::frame216);
    action(238, &B_GATTONE_alzato_67::frame238);
    action(292, &B_GATTONE_alzato_67::frame292);
    action(327, &B_GATTONE_alzato_67::frame327);
    action(347, &B_GATTONE_alzato_67::frame347);
    action(368, &B_GATTONE_alzato_67::frame368);
    action(391, &B_GATTONE_alzato_67::frame391);
    action(430, &B_GATTONE_alzato_67::frame430);
    action(450, &B_GATTONE_alzato_67::frame450);
    action(494, &B_GATTONE_alzato_67::frame494);
}

void B_GATTONE_alzato_67::frame1() { stop(); }

// Runs on the way to frame 6, so the timer is registered once for each pass, not while the clip
// rests on frame 1.
void B_GATTONE_alzato_67::frame5() {
    armIdle(*this, eyes(), "B_Timer_S1", [this](rt::Event&) { B_Timer_S1(); });
}

// Without this the playhead would run on into the wall arming at frame 10.
void B_GATTONE_alzato_67::frame6() { holdAt(1); }

void B_GATTONE_alzato_67::frame10() {
    armIdle(*this, eyes(), "B_Timer_muretto_S1", [this](rt::Event&) { B_Timer_muretto_S1(); });
}

void B_GATTONE_alzato_67::frame11() { holdAt(1); }

// Only the ground timer: a wall timer goes only by firing.
void B_GATTONE_alzato_67::frame13() {
    disarmIdle(*this, eyes(), "B_Timer_S1");
    holdAt(1);
}

void B_GATTONE_alzato_67::frame15() {
    switch (stage().random().choose(3)) {
        case 1: stage().sound().play("GATTONEMIAGOLIO3"); break;
        case 2: stage().sound().play("GATTONEMIAGOLIO1"); break;
        default: stage().sound().play("GATTONEMIAGOLIO2"); break;
    }
}

// Played, not held: the pass through frame 5 arms the ground timer again. If something other than
// the timer led here it may still be armed, and armIdle then replaces it.
void B_GATTONE_alzato_67::frame38() { playFrom("return_standby"); }

void B_GATTONE_alzato_67::frame40() {
    body().playFrom("B_swipe_sx_corpo");
    stage().sound().play("GATTONEFUSA");
}

void B_GATTONE_alzato_67::frame61() { playFrom("return_standby"); }

void B_GATTONE_alzato_67::frame70() {
    body().playFrom("B_swipe_su_corpo");
    stage().sound().play("GATTONESQUASHALTO");
}

void B_GATTONE_alzato_67::frame91() { playFrom("return_standby"); }

void B_GATTONE_alzato_67::frame100() {
    body().playFrom("B_sbadiglio_corpo");
    stage().sound().play("GATTONESBADIGLIA");
}

void B_GATTONE_alzato_67::frame144() { playFrom("return_standby"); }

void B_GATTONE_alzato_67::frame160() {
    body().playFrom("B_guarda_corpo");
    stage().sound().play("GATTONESIGIRA1");
}

void B_GATTONE_alzato_67::frame201() { playFrom("return_standby"); }

void B_GATTONE_alzato_67::frame206() {
    body().playFrom("B_swipe_giu_corpo");
    stage().sound().play("GATTONESQUASHBASSO");
}

void B_GATTONE_alzato_67::frame216() { playFrom("return_standby"); }

void B_GATTONE_alzato_67::frame238() {
    body().playFrom("B_ostacolo_corpo");
    stage().sound().play("MIAGOLIOOSTACOLO");
}

// The obstacle leaves the idle timers as they were.
void B_GATTONE_alzato_67::frame292() { holdAt(1); }

// Rests on this frame itself, not on frame 1, and leaves the timers alone.
void B_GATTONE_alzato_67::frame327() { stop(); }

// The swipe to the right mirrors the body's swipe to the left.
void B_GATTONE_alzato_67::frame347() {
    body().playFrom("B_swipe_sx_corpo");
    stage().sound().play("GATTONEFUSA2");
}

void B_GATTONE_alzato_67::frame368() { playFrom("return_standby"); }

void B_GATTONE_alzato_67::frame391() {
    body().playFrom("B_guarda_corpo_muretto");
    stage().sound().play("GATTONESIGIRA1");
}

// Held, not played: the wall timer that just fired stays off until a scene
// plays a return label again.
void B_GATTONE_alzato_67::frame430() { holdAt("return_standby_muretto"); }

void B_GATTONE_alzato_67::frame450() {
    body().playFrom("B_sbadiglio_corpo");
    stage().sound().play("GATTONESBADIGLIA");
}

// Unlike the look that ends at frame 430, this plays the label, so the wall timer is armed again
// after a yawn.
void B_GATTONE_alzato_67::frame494() { playFrom("return_standby_muretto"); }

void B_GATTONE_alzato_67::B_Timer_S1() {
    // Runs on every tick of the eyes while armed; with 180, the first eye frame that passes is
    // 181.
    if (!idleFires(*this, eyes(), "B_Timer_S1", 180)) return;
    // A draw of 1 out of five yawns, any other looks round.
    playFrom(stage().random().choose(5) == 1 ? "B_sbadiglio" : "B_guarda");
}

void B_GATTONE_alzato_67::B_Timer_muretto_S1() {
    if (!idleFires(*this, eyes(), "B_Timer_muretto_S1", 180)) return;
    playFrom(stage().random().choose(5) == 1 ? "B_sbadiglio_muretto" : "B_guarda_muretto");
}

}  // namespace book
