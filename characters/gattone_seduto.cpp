#include "characters/gattone_seduto.h"

#include "characters/idle_timer.h"
#include "runtime/stage.h"

namespace book {

namespace {

// The get-up stretch, from its first frame to the frame it comes to rest on;
// chapter 1 also enters it at 350.
constexpr int kGetUpFrom = 331;
constexpr int kGetUpRest = 360;

}  // namespace

B_GATTONE_seduto_55::B_GATTONE_seduto_55() {
    action(1, &B_GATTONE_seduto_55::frame1);
    action(3, &B_GATTONE_seduto_55::frame3);
    action(5, &B_GATTONE_seduto_55::frame5);
    action(6, &B_GATTONE_seduto_55::frame6);
    action(10, &B_GATTONE_seduto_55::frame10);
    action(11, &B_GATTONE_seduto_55::frame11);
    action(20, &B_GATTONE_seduto_55::frame20);
    action(63, &B_GATTONE_seduto_55::frame63);
    action(100, &B_GATTONE_seduto_55::frame100);
    action(139, &B_GATTONE_seduto_55::frame139);
    action(160, &B_GATTONE_seduto_55::frame160);
    action(199, &B_GATTONE_seduto_55::frame199);
    action(220, &B_GATTONE_seduto_55::frame220);
    action(269, &B_GATTONE_seduto_55::frame269);
    action(278, &B_GATTONE_seduto_55::frame278);
    action(321, &B_GATTONE_seduto_55::frame321);
    action(330, &B_GATTONE_seduto_55::frame330);
    action(360, &B_GATTONE_seduto_55::frame360);
    action(508, &B_GATTONE_seduto_55::frame508);
}

void B_GATTONE_seduto_55::frame1() { stop(); }

void B_GATTONE_seduto_55::frame3() { holdAt(1); }

void B_GATTONE_seduto_55::frame5() {
    armIdle(*this, eyes(), "B_Timer_S0", [this](rt::Event&) { B_Timer_S0(); });
}

void B_GATTONE_seduto_55::frame6() { holdAt(1); }

void B_GATTONE_seduto_55::frame10() {
    armIdle(*this, eyes(), "B_Timer_muretto_S10", [this](rt::Event&) { B_Timer_muretto_S10(); });
}

void B_GATTONE_seduto_55::frame11() { holdAt(1); }

void B_GATTONE_seduto_55::frame20() {
    body().playFrom("B_sbadiglia_sed_corpo");
    stage().sound().play(stage().random().choose(2) == 1 ? "GATTONESBADIGLIA1" : "GATTONESBADIGLIA2");
}

void B_GATTONE_seduto_55::frame63() { playFrom("return_standby"); }

void B_GATTONE_seduto_55::frame100() {
    body().playFrom("B_guarda_sed_corpo");
    stage().sound().play("GATTONESIGIRA1");
}

void B_GATTONE_seduto_55::frame139() { playFrom("return_standby"); }

// A silent yawn. A tap enters this stretch before it: a contented squint the
// clip draws itself, then the yawn.
void B_GATTONE_seduto_55::frame160() { body().playFrom("B_sbadiglia_sed_corpo"); }

// Goes straight to frame 1 without passing frame 5, so this ending neither arms nor removes a
// timer.
void B_GATTONE_seduto_55::frame199() { holdAt(1); }

void B_GATTONE_seduto_55::frame220() {
    body().playFrom("gatto_guarda_muretto");
    stage().sound().play("GATTONESIGIRA1");
}

void B_GATTONE_seduto_55::frame269() { playFrom("return_standby_muretto"); }

// A yawn on the wall.
void B_GATTONE_seduto_55::frame278() {
    body().playFrom("B_sbadiglia_sed_corpo");
    stage().sound().play(stage().random().choose(2) == 1 ? "GATTONESBADIGLIA1" : "GATTONESBADIGLIA2");
}

void B_GATTONE_seduto_55::frame321() { playFrom("return_standby_muretto"); }

void B_GATTONE_seduto_55::frame330() {
    // Taken off before the return to frame 1, so the cat then sits without ground idles until
    // frame 5 is passed again.
    disarmIdle(*this, eyes(), "B_Timer_S0");
    holdAt(1);
}

// Up and staying up; the get-up clip shown in this stretch makes the sound.
// A seated idle would sit the cat down again, so the idle waits until a scene
// plays its standby once more.
void B_GATTONE_seduto_55::frame360() {
    disarmIdle(*this, eyes(), "B_Timer_S0");
    // Staying on 360 keeps the current frame above 350, so the cat goes on reading as up; frame 1
    // would read as seated.
    stop();
}

// Ends the stretch without passing frame 5, so the ground timer that frame 360 took off stays off.
void B_GATTONE_seduto_55::frame508() { holdAt(1); }

bool B_GATTONE_seduto_55::gettingUp() const {
    const int f = currentFrame();
    return f >= kGetUpFrom && f <= kGetUpRest;
}

// A get-up, once started, plays out: an idle due inside it would sit the cat
// down halfway and undo the tap that raised it. Neither handler fires then; the
// ground one is taken off at the rest frame, the wall one, which only firing
// takes off, waits until the cat is seated again.
void B_GATTONE_seduto_55::B_Timer_S0() {
    if (gettingUp()) return;
    if (!idleFires(*this, eyes(), "B_Timer_S0", 160)) return;
    playFrom(stage().random().choose(5) == 1 ? "B_sbadiglia_sed" : "B_guarda_sed");
}

void B_GATTONE_seduto_55::B_Timer_muretto_S10() {
    if (gettingUp()) return;
    if (!idleFires(*this, eyes(), "B_Timer_muretto_S10", 160)) return;
    playFrom(stage().random().choose(4) == 1 ? "B_sbadiglia_sed" : "B_guarda_muretto");
}

}  // namespace book
