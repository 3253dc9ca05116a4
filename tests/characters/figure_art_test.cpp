// What the cats look like while they play: each cat shows exactly one figure
// drawing, an existing one, on every frame of every stretch (the whole-figure
// poses live on the body; the cat draws its own only where the body is hidden),
// a waiting cat answers a tap or a swipe at once, and a tapped trotting cat leaps
// along an arc and lands back on the ground.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/characters/cats_fixture.h"

namespace cats_test {
namespace {

// The cats a scene places; the bodies and get-up clips are seen through them.
const char* const kFigures[] = {
    "B_GATTONE_alzato_67",          "B_GATTONE_seduto_55",       "B_GATTONE_trotto_loop_79",
    "B_GATTONE_trotto_foglie_326",  "B_GATTONE_trotto_calzini_415", "B_GATTONE_camm_quatta_552",
    "B_GATTONE_gattino_camm_171",   "S_GATTINO_alzato_66",       "S_GATTINO_seduto_5",
    "S_GATTINO_trotto_loop_77",     "S_GATTINO_trotto_foglie_324", "S_GATTINO_trotto_calzini_421",
    "S_GATTINO_camm_loop_81",       "S_GATTINO_frontale_172",    "S_GATTINO_spaventato_202",
};

class FigureArt : public CatsTest {
protected:
    // The drawings that show under `c` (not descending into `skip`), as the renderer
    // would: visible clips of non-zero alpha down the chain.
    static void shown(const rt::Clip& c, const rt::Clip* skip, std::vector<std::string>& out) {
        if (&c == skip || !c.visible() || c.alpha() <= 0) return;
        if (const rt::ArtSpan* a = c.currentArt()) out.push_back(a->drawing);
        for (std::size_t i = 0; i < c.numChildren(); ++i) shown(c.childAt(i), skip, out);
    }

    // Exactly one figure for the cat (and one for the kitten it carries, if any), each on disk.
    void expectOneFigure(rt::Clip& cat, const std::string& where) {
        rt::Clip* rider = cat.child("gattino_small");
        std::vector<std::string> figures;
        shown(cat, rider, figures);
        ASSERT_EQ(figures.size(), 1u) << where << ": " << ::testing::PrintToString(figures);
        if (rider) {
            shown(*rider, nullptr, figures);
            ASSERT_EQ(figures.size(), 2u) << where << " (the kitten carried)";
        }
        for (const std::string& d : figures)
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(STORYBOOK_ASSETS_DIR) / "art" / (d + ".svg")))
                << where << ": no drawing " << d;
    }
};

TEST_F(FigureArt, EveryStretchShowsOneExistingFigureOnEveryFrame) {
    for (const char* type : kFigures) {
        rt::Clip& cat = show(type);
        expectOneFigure(cat, std::string(type) + " at rest");
        const std::vector<rt::LabelDef> labels = cat.def().labels;
        for (const rt::LabelDef& l : labels) {
            cat.playFrom(l.name);
            for (int t = 0; t < 150 && !HasFatalFailure(); ++t) {
                expectOneFigure(cat, std::string(type) + " " + l.name + " +" + std::to_string(t) + " (frame " +
                                         std::to_string(cat.currentFrame()) + ")");
                tick();
            }
            if (HasFatalFailure()) return;
        }
        // Scenes also enter stretches by frame number.
        for (int f = 1; f <= cat.def().frames && !HasFatalFailure(); ++f) {
            cat.holdAt(f);
            tick();
            expectOneFigure(cat, std::string(type) + " held at " + std::to_string(f));
        }
    }
}

// A child's tap or swipe on a waiting cat shows at once, on the next frame, and
// for a while: a reaction label played ahead of its drawing (or with none) would
// look like a touch that did nothing.
TEST_F(FigureArt, ATapOrASwipeOnAWaitingCatChangesItsFigureOnTheNextFrame) {
    const char* const types[] = {"B_GATTONE_alzato_67", "S_GATTINO_alzato_66", "B_GATTONE_seduto_55",
                                 "S_GATTINO_seduto_5"};
    for (const char* type : types) {
        const std::string prefix = type[0] == 'B' ? "B_" : "S_";
        for (const std::string& label : {std::string("touch"), prefix + "swipe_sx", prefix + "swipe_su",
                                        prefix + "swipe_giu", prefix + "swipe_dx"}) {
            SCOPED_TRACE(std::string(type) + " " + label);
            rt::Clip& cat = show(type);
            cat.playFrom("return_standby");
            ASSERT_GE(runToRest(cat), 0);
            std::vector<std::string> rest;
            shown(cat, nullptr, rest);
            cat.playFrom(label);
            for (int t = 1; t <= 6; ++t) {
                tick();
                std::vector<std::string> now;
                shown(cat, nullptr, now);
                EXPECT_NE(now, rest) << "+" << t << " (frame " << cat.currentFrame() << ")";
            }
        }
    }
}

TEST_F(FigureArt, ATappedTrotLeapsAnArcAndLandsOnTheGround) {
    struct Case {
        const char* type;
        const char* label;
        double minHeight;  // how high the body must rise at least
    };
    const Case cases[] = {
        {"B_GATTONE_trotto_loop_79", "touch", 90},     {"B_GATTONE_trotto_foglie_326", "touch_foglie", 90},
        {"B_GATTONE_trotto_calzini_415", "touch", 90}, {"S_GATTINO_trotto_loop_77", "touch", 55},
        {"S_GATTINO_trotto_foglie_324", "touch", 55},  {"S_GATTINO_trotto_calzini_421", "touch", 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        rt::Clip& cat = show(c.type);
        rt::Clip& body = at("cat.corpo");
        EXPECT_EQ(body.y(), 0);
        cat.playFrom(c.label);
        double top = 0;
        bool rose = false, fellBack = false;
        double previous = 0;
        for (int t = 0; t < 40; ++t) {
            tick();
            top = std::min(top, body.y());
            EXPECT_LE(body.y(), 0) << "never below the ground";
            if (body.y() < previous) rose = true;
            if (rose && body.y() > previous) fellBack = true;
            EXPECT_FALSE(fellBack && body.y() < previous - 1e-9) << "one arc, not a bounce";
            previous = body.y();
        }
        EXPECT_LE(top, -c.minHeight);
        EXPECT_EQ(body.y(), 0) << "landed";
        EXPECT_DOUBLE_EQ(body.scaleY(), 1) << "the landing squash is over";
        EXPECT_EQ(body.alpha(), 1);
    }
}

}  // namespace
}  // namespace cats_test
