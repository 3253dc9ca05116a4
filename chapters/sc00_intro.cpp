/*
 * Arms the flowers' taps one by one as the clip plays, then sends both cats into their obstacle
 * animation. The constructor ties each frame to a small method: nine of them pass a flower and its
 * handler name to armFlower, and the one for frame 424 drives the cats.
 */
#include "chapters/sc00_intro.h"

#include "input/input_mode.h"
#include "props/prop_toggle.h"
#include "runtime/stage.h"

namespace book {

SC00_INTRO_87::SC00_INTRO_87() {
    action(1, &SC00_INTRO_87::frame1);
    action(31, &SC00_INTRO_87::frame31);
    action(50, &SC00_INTRO_87::frame50);
    action(88, &SC00_INTRO_87::frame88);
    action(117, &SC00_INTRO_87::frame117);
    action(131, &SC00_INTRO_87::frame131);
    action(135, &SC00_INTRO_87::frame135);
    action(150, &SC00_INTRO_87::frame150);
    action(178, &SC00_INTRO_87::frame178);
    action(424, &SC00_INTRO_87::frame424);
}

void SC00_INTRO_87::armFlower(const char* flower, const char* handler) {
    // Repeated for each flower, so none relies on an earlier flower's frame having run.
    useTouchPoints(*this);
    // A flower at rest opens; under way, opening or open, it closes at once.
    armPropToggle(*this, at(flower), handler, ToggleRule::twoWay);
}

void SC00_INTRO_87::frame1() { armFlower("fiore_1", "tapObject28"); }
void SC00_INTRO_87::frame31() { armFlower("fiore_2", "tapObject29"); }
void SC00_INTRO_87::frame50() { armFlower("fiore_7", "tapObject34"); }
void SC00_INTRO_87::frame88() { armFlower("fiore_3", "tapObject30"); }
void SC00_INTRO_87::frame117() { armFlower("fiore_8", "tapObject35"); }
void SC00_INTRO_87::frame131() { armFlower("fiore_4", "tapObject31"); }
// The flowers skip fiore_9 but the handlers run on: fiore_8 goes with tapObject35 and fiore_10
// with tapObject36, so one number cannot be worked out from the other.
void SC00_INTRO_87::frame135() { armFlower("fiore_10", "tapObject36"); }
void SC00_INTRO_87::frame150() { armFlower("fiore_5", "tapObject32"); }
void SC00_INTRO_87::frame178() { armFlower("fiore_6", "tapObject33"); }

// The cats reach the wall.
void SC00_INTRO_87::frame424() {
    at("B_GATTONE").playFrom("B_ostacolo");
    at("S_GATTINO").playFrom("S_ostacolo");
}

void registerIntro(rt::ClipFactory& factory) { factory.add<SC00_INTRO_87>("SC00_INTRO_87"); }

}  // namespace book
