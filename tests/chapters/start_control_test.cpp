// The paw button at the bottom right stands where the cats walk out of most
// chapters: once a chapter's exit takes the home icon away, the start control
// has gone too, so it never hides a cat on its way out.
#include <string>

#include "tests/chapters/book.h"

namespace {

using chapters_test::Book;

class StartControl : public Book {};

TEST_F(StartControl, LeavesWithTheHomeIconInTheChaptersWhoseCatsWalkOutUnderIt) {
    struct Case {
        const char* scene;
        int lastShown;  // the last frame that still shows it
        int homeIcon;   // the exit's frame that takes the home icon away
    };
    const Case cases[] = {
        {"01_SC01_MURETTO", 715, 716},    {"03_SC02_GRONDAIA", 619, 620}, {"07_SC04_FIUME", 870, 871},
        {"09_SC05_CANCELLO", 504, 505},   {"11_SC06_IRRIGATORE", 338, 339},
        {"13_SC07_PORTA", 516, 527},      {"15_SC08_CANE", 386, 387},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_EQ(read(std::string("scene ") + c.scene + "\nwait frames 1\n"), 0) << errors.str();
        rt::Clip* level = clip("livello");
        ASSERT_NE(level, nullptr);
        level->holdAt(c.lastShown);
        ASSERT_EQ(run("wait frames 1\n"), 0) << errors.str();
        EXPECT_NE(clip("livello.btn_attivo"), nullptr) << "still there before";
        level->holdAt(c.homeIcon);
        ASSERT_EQ(run("wait frames 1\n"), 0) << errors.str();
        EXPECT_EQ(clip("livello.btn_attivo"), nullptr);
    }
}

}  // namespace
