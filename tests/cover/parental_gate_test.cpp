// The parental gate and the menu buttons: the pan classifier, the routing, the
// side-space rule, and the gate on the real cover.
#include <cmath>
#include <map>

#include "cover/copertina.h"
#include "cover/menu_buttons.h"
#include "cover/parental_gate.h"
#include "fixture.h"

namespace {

using covertest::Book;
using covertest::kToMainPage;

// The codes are 1 right, 2 down, 3 left and 4 up, tested in that order, and the first offset
// strictly beyond 20 wins even when the other is larger: 20.5 right beats 40 up. If none passes,
// the previous direction is returned, so a small movement cannot erase a large one.
TEST(PanClassifier, FirstOffsetBeyondTwentyWinsRightDownLeftUp) {
    struct Case {
        double dx, dy;
        int previous, expected;
    };
    const Case cases[] = {
        {30, 30, 0, 1},     // a diagonal right and down counts as right
        {-30, 30, 0, 2},    // down is tested before left
        {-30, -30, 0, 3},   // left before up
        {0, -21, 0, 4},
        {21, 0, 0, 1},
        {20, 0, 0, 0},      // exactly 20 does not count
        {-20, 20, 3, 3},    // nothing beyond 20: the last direction stays
        {20.5, -40, 4, 1},
        {0, 0, 2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(book::classifyPan(c.dx, c.dy, c.previous), c.expected) << c.dx << "," << c.dy;
}

// Scene and label are chosen apart. CREDITS_FR needs a maker containing iOS and the language
// exactly fr, so fr-CA gets CREDITS. The label is empty for that maker at widths 1024 and 2048,
// and for other makers from 1280 up; otherwise it is credits_iphone.
TEST(CreditsRouting, ByMakerLanguageAndScreenWidth) {
    struct Case {
        const char* maker;
        const char* lang;
        int width;
        book::CreditsRoute expected;
    };
    const Case cases[] = {
        {"iOS", "fr", 1024, {"CREDITS_FR", ""}},
        {"iOS", "fr", 2048, {"CREDITS_FR", ""}},
        {"iOS", "fr", 2208, {"CREDITS_FR", "credits_iphone"}},
        {"Apple iOS", "fr", 1136, {"CREDITS_FR", "credits_iphone"}},
        {"iOS", "en", 2048, {"CREDITS", ""}},
        {"iOS", "fr-CA", 1024, {"CREDITS", ""}},
        {"iOS", "it", 1334, {"CREDITS", "credits_iphone"}},
        {"iOS", "en", 1280, {"CREDITS", "credits_iphone"}},  // that make goes by its tablets' widths
        {"Generic", "fr", 1280, {"CREDITS", ""}},
        {"Generic", "fr", 1279, {"CREDITS", "credits_iphone"}},
        {"ios", "fr", 1024, {"CREDITS", "credits_iphone"}},  // the test is case-sensitive
    };
    for (const Case& c : cases) {
        const book::CreditsRoute r = book::creditsRoute(c.maker, c.lang, c.width);
        EXPECT_EQ(r, c.expected) << c.maker << " " << c.lang << " " << c.width << ": " << r.scene << "/" << r.label;
    }
}

// The width is scaled to a stage 768 high, 1085 is taken off and the rest halved; from 6 inches
// up, 30 is added. For 1024 by 768 that is (1024 - 1085) / 2 + 30 = -0.5. The diagonal is rounded
// to two decimals: 1280 / 132 gives 9.7.
TEST(SideSpace, PhonesAndTabletsByTheDiagonal) {
    struct Case {
        int w, h;
        double dpi, side, inches;
    };
    const Case cases[] = {
        {1024, 768, 132, -0.5, 9.7},                          // a tablet: half a unit inward
        {1280, 720, 320, (1280.0 * 768 / 720 - 1085) / 2, 4.59},  // a phone, about 140.17 out
        {2048, 1536, 264, -0.5, 9.7},
        {360, 480, 100, (576.0 - 1085) / 2 + 30, 6},          // exactly 6 inches is a tablet
        {359, 480, 100, (359.0 * 768 / 480 - 1085) / 2, 5.99},
    };
    for (const Case& c : cases) {
        const book::SideSpace s = book::sideSpace(c.w, c.h, c.dpi);
        EXPECT_NEAR(s.spazio_laterale, c.side, 1e-9) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(s.screenInches, c.inches) << c.w << "x" << c.h;
    }
}

// The gate draws its arrow at random from the launch seed, so these tests pick the arrow by trying
// seeds and then steer the pan by it.
class Gate : public Book {
protected:
    // Launches with the first seed whose gate draws `direction`, and opens the gate.
    void openGateTowards(int direction, rt::DeviceInfo device = {}) {
        // Seeds run in a fixed order, so a given direction is reached by the same launch in each
        // run. A launch that drew another arrow is simply replaced by the next one.
        for (std::uint64_t seed = 1; seed < 100; ++seed) {
            launch(device, seed);
            ASSERT_EQ(run(std::string(kToMainPage) + "press transizione.perigrandi\nwait frame transizione 485\n"), 0)
                << errors.str();
            // The drawn number is also the frame the gate clip must show; otherwise the reader
            // would see one arrow and be tested against another.
            if (cover().pannelloCredits() == direction) {
                ASSERT_EQ(clip("transizione.parental_gate")->currentFrame(), direction);
                return;
            }
        }
        FAIL() << "no seed drew direction " << direction;
    }
    // The clip is looked up at each call because openGateTowards may launch several times, and a
    // reference kept from an earlier launch would not belong to the current book. The cast throws
    // if the clip is of another class.
    book::COPERTINA_1& cover() { return dynamic_cast<book::COPERTINA_1&>(*clip("transizione")); }

    // A pan movement of `units` along `direction`.
    static std::string pan(const char* phase, int direction, int units) {
        // Stage y grows downwards, so 2 is (0, 1). Negative units turn the movement round:
        // direction 3 with -30 units becomes "30 0". A direction outside 1 to 4 makes at() throw.
        static const std::map<int, std::pair<int, int>> unit{{1, {1, 0}}, {2, {0, 1}}, {3, {-1, 0}}, {4, {0, -1}}};
        const auto [ux, uy] = unit.at(direction);
        return std::string(phase) + " " + std::to_string(ux * units) + " " + std::to_string(uy * units) + "\n";
    }
};

TEST_F(Gate, OpensOnlyWhenThePansLastLargeMovementFollowsTheArrow) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, so a plain function pointer holds them. They take the arrow
        // as d, which lets one table serve the four directions.
        std::string (*moves)(int d);
        bool opens;
    };
    // Each movement updates the remembered direction, and pan-end compares it with the arrow. For
    // arrow 1, -30 sets left and the closing 25 sets right, so the gate opens. In the third case
    // 21 sets right and the closing 3 leaves it standing. Without pan-end nothing is decided.
    const Case cases[] = {
        {"the other way, then the arrow's", [](int d) { return pan("pan", d, -30) + pan("pan-end", d, 25); }, true},
        {"the arrow's way, then the other", [](int d) { return pan("pan", d, 30) + pan("pan-end", d, -25); }, false},
        {"the arrow's way, ending small", [](int d) { return pan("pan", d, 21) + pan("pan-end", d, 3); }, true},
        {"never beyond 20", [](int d) { return pan("pan", d, 20) + pan("pan", d, 15) + pan("pan-end", d, 20); }, false},
        {"no end", [](int d) { return pan("pan", d, 40); }, false},
    };
    for (int d = 1; d <= 4; ++d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", arrow " + std::to_string(d));
            // Each case needs a fresh launch, since an opened gate leaves the cover and a failed
            // try leaves a remembered direction behind.
            openGateTowards(d);
            ASSERT_EQ(run(c.moves(d) + "wait frames 1\n"), 0) << errors.str();
            EXPECT_EQ(session->stage().root().currentScene(), c.opens ? "CREDITS" : "COPERTINA");
            if (c.opens) continue;
            // The panel stays, with its arrow, for another try.
            EXPECT_EQ(clip("transizione")->currentFrame(), 485);
            // One large closing movement is enough, because it overwrites whatever direction the
            // failed try left.
            ASSERT_EQ(run(pan("pan-end", d, 30) + "wait frames 1\nexpect scene CREDITS\n"), 0) << errors.str();
        }
    }
}

TEST_F(Gate, ADiagonalRightAndDownCountsAsRight) {
    // The movement "30 30" goes beyond 20 downwards too, yet it must not open the gate whose arrow
    // points down.
    for (const auto& [arrow, opens] : {std::pair{1, true}, std::pair{2, false}}) {
        SCOPED_TRACE(arrow);
        openGateTowards(arrow);
        ASSERT_EQ(run("pan-end 30 30\nwait frames 1\n"), 0) << errors.str();
        EXPECT_EQ(session->stage().root().currentScene(), opens ? "CREDITS" : "COPERTINA");
    }
}

TEST_F(Gate, OpeningStopsTheSoundsAndLeadsToTheCreditsPageOfTheDevice) {
    struct Case {
        rt::DeviceInfo device;
        const char* scene;
    };
    // The phone keeps the default maker and language, while the French device sets the maker, the
    // system language and the preferred languages. The two together cover both credits scenes.
    rt::DeviceInfo phone;
    phone.screenWidth = 1280;
    phone.screenHeight = 720;
    phone.dpi = 320;
    rt::DeviceInfo french;
    french.manufacturer = "iOS";
    french.systemLanguage = "fr";
    french.preferredLanguages = {"fr-FR"};
    for (const Case& c : {Case{phone, "CREDITS"}, Case{french, "CREDITS_FR"}}) {
        SCOPED_TRACE(c.scene);
        openGateTowards(1, c.device);
        // Measured after the panel is open, so sounds stopped or pages loaded during the launch
        // cannot satisfy the checks below.
        const std::size_t from = traceText.str().size();
        ASSERT_EQ(run("pan-end 25 0\nwait frames 1\nexpect scene " + std::string(c.scene) + "\nexpect frame . 1\n"),
                  0)
            << errors.str();
        const std::string t = traceAfter(from);
        // A missing "sound stopall" fails here as well: find then returns npos, the largest value,
        // which is not less than the position of the scene line.
        EXPECT_LT(t.find("sound stopall"), t.find("scene " + std::string(c.scene))) << t;
        EXPECT_NE(t.find("web load " + globals().link_credits), std::string::npos) << t;
    }
}

TEST_F(Gate, CloseButtonReturnsToTheMainPageAndEndsThePanel) {
    // After the close button the frame is checked twice, to show that the cover rests on 415 and
    // does not run on to the panel. The 40 units to the left match the arrow, so they would open
    // the credits if the closed panel still listened.
    openGateTowards(3);
    ASSERT_EQ(run("press transizione.btn_exit_credits\nwait frames 1\nexpect frame transizione 415\n"
                  "wait frames 1\nexpect frame transizione 415\n" +
                  pan("pan-end", 3, 40) + "wait frames 2\nexpect scene COPERTINA\nexpect frame transizione 415\n"
                  // The main page is armed again: the sign opens a new panel.
                  "press transizione.perigrandi\nwait frame transizione 485\n"),
              0)
        << errors.str();
    EXPECT_NE(cover().pannelloCredits(), 0);
    EXPECT_EQ(cover().direction(), 0) << "each panel starts with no direction";
}

TEST_F(Gate, MenuButtonsMoveIntoTheSideSpaceAndTheFixedCopyFollows) {
    struct Case {
        int w, h;
        double dpi, side;
    };
    for (const Case c : {Case{1024, 768, 132, -0.5}, Case{1280, 720, 320, (1280.0 * 768 / 720 - 1085) / 2}}) {
        SCOPED_TRACE(c.w);
        rt::DeviceInfo device;
        device.screenWidth = c.w;
        device.screenHeight = c.h;
        device.dpi = c.dpi;
        ASSERT_EQ(read(kToMainPage, device), 0) << errors.str();
        // A positive side space moves the buttons outwards from 50 and 974, a negative one
        // inwards. At -0.5 they stand at 50.5 and 973.5; on the phone, at about -90.17 and
        // 1114.17.
        const double credits = 50 - c.side, moreApps = 974 + c.side;
        // Both values are optional and are dereferenced below, so the test must stop here if
        // either was not set.
        ASSERT_TRUE(globals().credits_x_original && globals().more_apps_x_original);
        EXPECT_NEAR(*globals().credits_x_original, credits, 1e-9);
        EXPECT_NEAR(*globals().more_apps_x_original, moreApps, 1e-9);
        EXPECT_NEAR(clip("transizione.content_btn_credits_52.btn_credits")->x(), credits, 1e-9);
        EXPECT_NEAR(clip("transizione.content_btn_credits_52.moreapps_btn")->x(), moreApps, 1e-9);
        // The fixed copies are read at frame 485, with the panel open, and must stand at the same
        // x, or the buttons would seem to jump when the panel appears.
        ASSERT_EQ(run("press transizione.perigrandi\nwait frame transizione 485\n"), 0) << errors.str();
        EXPECT_NEAR(clip("transizione.content_btn_credits_fissi_noclick_76.btn_credits_fissi")->x(), credits, 1e-9);
        EXPECT_NEAR(clip("transizione.content_btn_credits_fissi_noclick_76.moreapps_btn_fissi")->x(), moreApps, 1e-9);
    }
}

// No gate stands between these buttons and their pages: one frame after the press the new scene is
// already there.
TEST_F(Gate, EachMenuButtonStopsTheSoundsAndOpensItsPage) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case c : {Case{"btn_credits", "CREDITS"}, Case{"moreapps_btn", "MOREAPPS"}}) {
        SCOPED_TRACE(c.scene);
        ASSERT_EQ(read(std::string(kToMainPage) + "press transizione.content_btn_credits_52." + c.button +
                       "\nwait frames 1\nexpect scene " + c.scene + "\n"),
                  0)
            << errors.str();
        const std::string t = traceText.str();
        // The expected address comes from the running book's globals, so the test follows whatever
        // address the book is set up with. The newline in the search text below makes it match to
        // the end of the trace line.
        const std::string own = std::string(c.scene) == "CREDITS" ? globals().link_credits : globals().link_moreapps;
        EXPECT_NE(t.find("sound stopall\n"), std::string::npos) << t;
        EXPECT_NE(t.find("web load " + own + "\n"), std::string::npos) << t;
    }
}

}  // namespace
