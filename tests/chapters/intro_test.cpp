// The intro: flowers that become touchable as they enter the picture, the
// cats' guarded taps, and the walk that reaches the wall whatever the child does.
#include <string>

#include "tests/chapters/book.h"

namespace {

using chapters_test::Book;

class Intro : public Book {};

TEST_F(Intro, AFlowerAnswersOnlyFromItsArmingFrameAndClosesAtOnceWhenTouchedUnderWay) {
    EXPECT_EQ(read("scene 00_INTRO\nwait frame transizione 80\ntouch transizione.fiore_3\nwait frames 1\n"
                   "expect label transizione.fiore_3 standby\n"
                   "wait frame transizione 88\ntouch transizione.fiore_3\nwait frames 1\n"
                   "expect label transizione.fiore_3 ON\n"
                   "wait frames 3\ntouch transizione.fiore_3\nwait frames 1\n"
                   "expect label transizione.fiore_3 OFF\n"
                   // Armed on frame 1, the first flower answers at once.
                   "touch transizione.fiore_1\nwait frames 1\nexpect label transizione.fiore_1 ON\n"),
              0)
        << errors.str();
}

TEST_F(Intro, ACatTapActsOnlyBeforeFrame30SoAReactionIsNeverRestartedHalfway) {
    // The trot loop closes at 27, so frame 29 is reached inside the tap stretch.
    EXPECT_EQ(read("scene 00_INTRO\nwait frame transizione.B_GATTONE 5\ntouch transizione.B_GATTONE\n"
                   "wait frames 1\nexpect label transizione.B_GATTONE touch\n"
                   "wait frame transizione.B_GATTONE 29\ntouch transizione.B_GATTONE\nwait frames 1\n"
                   "expect frame transizione.B_GATTONE 28\n"
                   "wait frame transizione.B_GATTONE 30\ntouch transizione.B_GATTONE\nwait frames 1\n"
                   "expect frame transizione.B_GATTONE 31\n"
                   "wait frame transizione.S_GATTINO 5\ntouch transizione.S_GATTINO\n"
                   "wait frame transizione.S_GATTINO 29\ntouch transizione.S_GATTINO\nwait frames 1\n"
                   "expect label transizione.S_GATTINO touch\nexpect frame transizione.S_GATTINO 22\n"),
              0)
        << errors.str();
}

TEST_F(Intro, TheCatsReachTheWallOnFrame424AndTheStoryMovesOnAfter480Frames) {
    EXPECT_EQ(read("scene 00_INTRO\nexpect global label_scena uscita_livello\n"
                   "wait frame transizione 424\nexpect label transizione.B_GATTONE B_ostacolo\n"
                   "expect label transizione.S_GATTINO S_ostacolo\n"
                   "wait scene 01_SC01_MURETTO\nexpect frame . 1\nwait stopped livello\n"
                   "expect frame livello 123\n"),
              0)
        << errors.str();
    EXPECT_TRUE(traces("input-mode touch"));
}

}  // namespace
