/*
 * Runs the standing kitten from actions on its timeline. A stretch starts the matching stretch on
 * the body child, mostly with a sound, and its last frame sends the clip back to "return_standby"
 * or holds it at "standby". An idle timer hung on the eye clip is armed on one frame and taken off
 * on another; when it fires, it plays one of two idle stretches chosen at random. The timer's name
 * links arming, firing and disarming, so it must be the same in all three.
 */
#include "characters/gattino_alzato.h"

#include "characters/idle_timer.h"
#include "runtime/stage.h"

namespace book {

S_GATTINO_alzato_66::S_GATTINO_alzato_66() {
    action(1, &S_GATTINO_alzato_66::frame1);
    action(3, &S_GATTINO_alzato_66::frame3);
    action(6, &S_GATTINO_alzato_66::frame6);
    action(7, &S_GATTINO_alzato_66::frame7);
    action(11, &S_GATTINO_alzato_66::frame11);
    action(16, &S_GATTINO_alzato_66::frame16);
    action(25, &S_GATTINO_alzato_66::frame25);
    action(40, &S_GATTINO_alzato_66::frame40);
    action(60, &S_GATTINO_alzato_66::frame60);
    action(70, &S_GATTINO_alzato_66::frame70);
    action(89, &S_GATTINO_alzato_66::frame89);
    action(100, &S_GATTINO_alzato_66::frame100);
    action(143, &S_GATTINO_alzato_66::frame143);
    action(160, &S_GATTINO_alzato_66::frame160);
    action(199, &S_GATTINO_alzato_66::frame199);
    action(210, &S_GATTINO_alzato_66::frame210);
    action(219, &S_GATTINO_alzato_66::frame219);
    action(238, &S_GATTINO_alzato_66::frame238);
    action(298, &S_GATTINO_alzato_66::frame298);
    action(329, &S_GATTINO_alzato_66::frame329);
    action(349, &S_GATTINO_alzato_66::frame349);
}

// Rest pose: the clip stays here until something plays it from a label.
void S_GATTINO_alzato_66::frame1() { stop(); }

void S_GATTINO_alzato_66::frame3() { holdAt("standby"); }

void S_GATTINO_alzato_66::frame6() {
    armIdle(*this, eyes(), "S_Timer_S1", [this](rt::Event&) { S_Timer_S1(); });
}

// Comes right after the arming on frame 6, so a run through both frames rests on frame 1 with the
// idle timer running.
void S_GATTINO_alzato_66::frame7() { holdAt(1); }

// The other way to rest on frame 1: the timer is taken off first, so no idle breaks this rest.
void S_GATTINO_alzato_66::frame11() {
    disarmIdle(*this, eyes(), "S_Timer_S1");
    holdAt(1);
}

// A low squash or a meow, never both.
void S_GATTINO_alzato_66::frame16() {
    stage().sound().play(stage().random().choose(2) == 1 ? "GATTINOSQUASHBASSO" : "GATTINOMIAGOLIO2");
}

void S_GATTINO_alzato_66::frame25() { playFrom("return_standby"); }

// The body is a child with a timeline of its own; this clip only starts it, and frame 60 ends the
// stretch here whatever frame the body has reached.
void S_GATTINO_alzato_66::frame40() {
    body().playFrom("S_swipe_sx_corpo");
    stage().sound().play("GATTINOFUSA");
}

void S_GATTINO_alzato_66::frame60() { playFrom("return_standby"); }

void S_GATTINO_alzato_66::frame70() {
    body().playFrom("S_swipe_su_corpo");
    stage().sound().play("GATTINOSQUASHALTO");
}

void S_GATTINO_alzato_66::frame89() { playFrom("return_standby"); }

void S_GATTINO_alzato_66::frame100() {
    body().playFrom("S_sbadiglio_corpo");
    stage().sound().play("GATTINOSBADIGLIO2");
}

void S_GATTINO_alzato_66::frame143() { playFrom("return_standby"); }

void S_GATTINO_alzato_66::frame160() {
    body().playFrom("S_guarda_corpo");
    stage().sound().play("GATTINOSIGIRA2");
}

void S_GATTINO_alzato_66::frame199() { playFrom("return_standby"); }

// Always the low squash, which frame 16 plays only on one of its two draws.
void S_GATTINO_alzato_66::frame210() {
    body().playFrom("S_swipe_giu_corpo");
    stage().sound().play("GATTINOSQUASHBASSO");
}

void S_GATTINO_alzato_66::frame219() { playFrom("return_standby"); }

// The kitten meets the obstacle without a sound.
void S_GATTINO_alzato_66::frame238() { body().playFrom("S_ostacolo_corpo"); }

// Rests without touching the idle timer.
void S_GATTINO_alzato_66::frame298() { holdAt("standby"); }

// The swipe to the right mirrors the body's swipe to the left.
void S_GATTINO_alzato_66::frame329() {
    body().playFrom("S_swipe_sx_corpo");
    stage().sound().play("GATTINOFUSA2");
}

void S_GATTINO_alzato_66::frame349() { playFrom("return_standby"); }

// Runs on the timer's events and does nothing until idleFires agrees. Then a draw of 1 plays
// "S_sbadiglio" and a draw of 2 plays "S_guarda".
void S_GATTINO_alzato_66::S_Timer_S1() {
    if (!idleFires(*this, eyes(), "S_Timer_S1", 180)) return;
    playFrom(stage().random().choose(2) == 1 ? "S_sbadiglio" : "S_guarda");
}

}  // namespace book
