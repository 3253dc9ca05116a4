#include "characters/gattino_seduto.h"

#include "characters/idle_timer.h"
#include "runtime/stage.h"

namespace book {

namespace {

// The two get-up stretches, each from its first frame to the frame it comes to
// rest on; the second is entered at 476.
constexpr int kGetUps[][2] = {{341, 359}, {444, 485}};

}  // namespace

S_GATTINO_seduto_5::S_GATTINO_seduto_5() {
    action(1, &S_GATTINO_seduto_5::frame1);
    action(4, &S_GATTINO_seduto_5::frame4);
    action(5, &S_GATTINO_seduto_5::frame5);
    action(23, &S_GATTINO_seduto_5::frame23);
    action(30, &S_GATTINO_seduto_5::frame30);
    action(77, &S_GATTINO_seduto_5::frame77);
    action(110, &S_GATTINO_seduto_5::frame110);
    action(152, &S_GATTINO_seduto_5::frame152);
    action(199, &S_GATTINO_seduto_5::frame199);
    action(205, &S_GATTINO_seduto_5::frame205);
    action(340, &S_GATTINO_seduto_5::frame340);
    action(359, &S_GATTINO_seduto_5::frame359);
    action(443, &S_GATTINO_seduto_5::frame443);
    action(485, &S_GATTINO_seduto_5::frame485);
}

void S_GATTINO_seduto_5::frame1() { stop(); }

void S_GATTINO_seduto_5::frame4() {
    armIdle(*this, eyes(), "S_Timer_S0", [this](rt::Event&) { S_Timer_S0(); });
}

void S_GATTINO_seduto_5::frame5() { holdAt(1); }

// End of the short stretches a scene may play on the seated kitten: the tap,
// the obstacle and the swipes all come back to rest here. They enter one
// stretch at frames of their own and share its drawing (a happy squint, the
// ears flicking), the longest for the tap, then the swipes to the right and left.
void S_GATTINO_seduto_5::frame23() { holdAt("standby"); }

// The quieter yawn twice as often as the other.
void S_GATTINO_seduto_5::frame30() {
    body().playFrom("S_sbadiglia_sed_corpo");
    stage().sound().play(stage().random().choose(3) == 3 ? "GATTINOSBADIGLIO1" : "GATTINOSBADIGLIO2");
}

void S_GATTINO_seduto_5::frame77() { playFrom("return_standby"); }

void S_GATTINO_seduto_5::frame110() {
    body().playFrom("S_guarda_corpo");
    stage().sound().play("GATTINOSIGIRA1");
}

void S_GATTINO_seduto_5::frame152() { playFrom("return_standby"); }

void S_GATTINO_seduto_5::frame199() { holdAt(1); }

void S_GATTINO_seduto_5::frame205() {
    disarmIdle(*this, eyes(), "S_Timer_S0");
    holdAt(1);
}

void S_GATTINO_seduto_5::frame340() { holdAt(1); }

// Up and staying up; the get-up clip shown in this stretch makes the sound.
// A seated idle would sit the cat down again, so the idle waits until a scene
// plays its standby once more.
void S_GATTINO_seduto_5::frame359() {
    disarmIdle(*this, eyes(), "S_Timer_S0");
    stop();
}

void S_GATTINO_seduto_5::frame443() { holdAt(1); }

// The second way up, entered at 476: no sound of its own.
void S_GATTINO_seduto_5::frame485() {
    disarmIdle(*this, eyes(), "S_Timer_S0");
    stop();
}

bool S_GATTINO_seduto_5::gettingUp() const {
    const int f = currentFrame();
    for (const auto& [from, to] : kGetUps)
        if (f >= from && f <= to) return true;
    return false;
}

// A get-up, once started, plays out: an idle due inside it would sit the cat
// down halfway and undo the tap that raised it. The handler stays armed and
// waits; the get-up's rest frame takes it off.
void S_GATTINO_seduto_5::S_Timer_S0() {
    if (gettingUp()) return;
    if (!idleFires(*this, eyes(), "S_Timer_S0", 210)) return;
    playFrom(stage().random().choose(2) == 1 ? "S_sbadiglia_sed" : "S_guarda_sed");
}

}  // namespace book
