#include "shell/story_timeline.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "endings/ending_rotation.h"
#include "input/guarded_tap.h"
#include "input/input_mode.h"
#include "props/prop_toggle.h"
#include "shell/chapter_registry.h"
#include "shell/startup.h"

namespace book {

namespace {

// Interludes: where the story timeline moves itself on, and whether the cats
// continue from the frames the chapter saved.
struct InterludeRow {
    std::string_view scene;
    int lastFrame;
    std::string_view next;
    bool catsResume;
    int dropsAmbient;  // the chapter ambient whose pair frame 1 drops; -1 none
    bool twinCats = false;  // the dark house has a second pair of cats to resume
};
constexpr std::array kInterludes{
    InterludeRow{"02_TR01_MURETTO", 486, "03_SC02_GRONDAIA", true, 0},
    InterludeRow{"04_TR02_FINESTRE", 590, "05_SC03_ALBERO", false, 1},
    InterludeRow{"06_TR03_BOSCO", 686, "07_SC04_FIUME", false, -1},  // drops chapter 3's at 38
    InterludeRow{"06_TR03_BOSCO_BIS", 686, "07_SC04_FIUME", true, 2},
    InterludeRow{"08_TR04_PRATO", 700, "09_SC05_CANCELLO", true, 3},
    InterludeRow{"10_TR05_ORTO", 926, "11_SC06_IRRIGATORE", true, 4},
    InterludeRow{"12_TR06_PANNI", 887, "13_SC07_PORTA", true, 5},
    InterludeRow{"14_TR07_CASA", 1122, "15_SC08_CANE", false, 6},
    InterludeRow{"16_TR08_CASABUIA", 359, "17_TR09_CUCINA", true, -1, true},
};

// Cat taps the story timeline arms: on the transition clip's cats, or on the
// kitchen clip's (`livello`) in the kitchen.
struct CatTapRow {
    std::string_view scene;
    int frame;
    std::string_view cat;  // instance under the scene's clip
    GuardedTap tap;
};
constexpr GuardedTap kPlainTap(std::string_view name) { return {name, 30, {}, "touch"}; }
constexpr std::array kCatTaps{
    CatTapRow{"00_INTRO", 1, "B_GATTONE", kPlainTap("saltone1_intro")},
    CatTapRow{"00_INTRO", 1, "S_GATTINO", kPlainTap("saltone1_intro")},
    CatTapRow{"02_TR01_MURETTO", 1, "B_GATTONE", kPlainTap("saltone1")},
    CatTapRow{"02_TR01_MURETTO", 1, "S_GATTINO", kPlainTap("saltone1")},
    CatTapRow{"06_TR03_BOSCO", 1, "B_GATTONE", kPlainTap("saltone3")},
    CatTapRow{"06_TR03_BOSCO", 1, "S_GATTINO", kPlainTap("saltone3")},
    CatTapRow{"06_TR03_BOSCO", 38, "B_GATTONE", kPlainTap("saltone36")},
    CatTapRow{"06_TR03_BOSCO", 38, "S_GATTINO", kPlainTap("saltone36")},
    CatTapRow{"06_TR03_BOSCO_BIS", 1, "B_GATTONE", kPlainTap("saltone36_bis")},
    CatTapRow{"06_TR03_BOSCO_BIS", 1, "S_GATTINO", kPlainTap("saltone36_bis")},
    CatTapRow{"08_TR04_PRATO", 1, "B_GATTONE", kPlainTap("saltone14")},
    CatTapRow{"08_TR04_PRATO", 1, "S_GATTINO", kPlainTap("saltone14")},
    CatTapRow{"10_TR05_ORTO", 1, "B_GATTONE", kPlainTap("saltone4")},
    CatTapRow{"10_TR05_ORTO", 1, "S_GATTINO", kPlainTap("saltone4")},
    CatTapRow{"12_TR06_PANNI", 1, "B_GATTONE", kPlainTap("saltone5")},
    CatTapRow{"12_TR06_PANNI", 1, "S_GATTINO", kPlainTap("saltone5")},
    CatTapRow{"14_TR07_CASA", 1, "B_GATTONE", {"saltone677", 20, "GATTONEMIAGOLIO2", "B_tap_casa"}},
    CatTapRow{"14_TR07_CASA", 1, "S_GATTINO", {"saltone688", 20, "GATTINOMIAGOLIO3", "S_tap_casa"}},
    CatTapRow{"16_TR08_CASABUIA", 1, "B_GATTONE", {"saltone71", 50, "GATTONESUSSURRO2", "touch"}},
    CatTapRow{"16_TR08_CASABUIA", 1, "S_GATTINO", {"saltone72", 17, "GATTINOSUSSURRA1", "touch"}},
    CatTapRow{"17_TR09_CUCINA", 1, "B_GATTONE", {"saltone177", 50, "GATTONESUSSURRO1", "S_tap_casa"}},
    CatTapRow{"17_TR09_CUCINA", 1, "S_GATTINO", {"saltone188", 17, "GATTINOSUSSURRA1", "S_tap_casa"}},
};

// The forest's props and their tap sets: trees 1 to 3 follow set B's rule by
// frame, the other trees and the mushrooms go by label in every set.
constexpr std::array<std::string_view, 6> kTrees{"albero_1", "albero_2", "albero_3",
                                                 "albero_5", "albero_6", "albero_7"};
constexpr std::array<std::string_view, 8> kMushrooms{"fungo_1", "fungo_2", "fungo_3", "fungo_4",
                                                     "fungo_5", "fungo_6", "fungo_7", "fungo_8"};
struct PropSetRow {
    std::string_view scene;
    int frame;
    PropSet set;
};
constexpr std::array kPropSets{
    PropSetRow{"06_TR03_BOSCO", 1, {"tapObject6foglie", "tapObject6", false}},
    PropSetRow{"06_TR03_BOSCO", 38, {"tapObject6aaaaaaaa", "tapObject6aaaa", true}},
    PropSetRow{"06_TR03_BOSCO_BIS", 1, {"tapObject6bis", "tapObject6bis2", true}},
};

template <class Rows>
auto rowOf(const Rows& rows, std::string_view scene) -> const typename Rows::value_type* {
    for (const auto& r : rows)
        if (r.scene == scene) return &r;
    return nullptr;
}

bool isEnding(std::string_view scene) {
    return std::find(kEndingScenes.begin(), kEndingScenes.end(), scene) != kEndingScenes.end();
}

// The story's road: each scene's own way on in the story. Every other move
// leaves it: the home button's return to the cover, chapter 4's shortcut to
// chapter 5, an author's jump.
bool alongTheRoad(std::string_view from, std::string_view to) {
    if (const ChapterEntry* c = chapterByScene(from))
        return c->kitchen ? isEnding(to) : to == c->next || (!c->altNext.empty() && to == c->altNext);
    if (const InterludeRow* i = rowOf(kInterludes, from)) return to == i->next;
    if (isEnding(from)) return to == "COPERTINA";
    using Move = std::pair<std::string_view, std::string_view>;
    constexpr std::array kOthers{
        Move{"COPERTINA", "00_INTRO"}, Move{"COPERTINA", "CREDITS"},  Move{"COPERTINA", "MOREAPPS"},
        Move{"COPERTINA", "CREDITS_FR"}, Move{"CREDITS", "COPERTINA"}, Move{"MOREAPPS", "COPERTINA"},
        Move{"00_INTRO", "01_SC01_MURETTO"},
    };
    return std::find(kOthers.begin(), kOthers.end(), Move{from, to}) != kOthers.end();
}

}  // namespace

STORIA::STORIA() {
    action("COPERTINA", 1, &STORIA::startup);
    action("COPERTINA", 10, &STORIA::discesa);
    action("COPERTINA", 20, &STORIA::icoHomeDiscesa);
    action("COPERTINA", 30, &STORIA::tornaMain);
    action("CREDITS", 1, &STORIA::openCredits);
    action("MOREAPPS", 1, &STORIA::openMoreApps);
    // The French credits scene shows the credits page too: left without a page
    // it would hold the reader on an empty screen with no way back.
    action("CREDITS_FR", 1, &STORIA::openCredits);
    action("00_INTRO", 1, &STORIA::introStart);
    action("00_INTRO", 480, &STORIA::introEnd);
    for (const ChapterEntry& c : chapterEntries()) {
        action(c.scene, 1, &STORIA::chapterEntry);
        // Where both fall on one frame, exitLevelEnds stops the sounds itself.
        if (c.exitStopAllSounds && c.exitStopAllSounds != c.exitLevelEnds)
            action(c.scene, c.exitStopAllSounds, &STORIA::exitStopAllSounds);
        action(c.scene, c.exitLevelEnds, &STORIA::exitLevelEnds);
        action(c.scene, c.exitTimelineStops, &STORIA::exitStop);
    }
    for (const InterludeRow& i : kInterludes) {
        action(i.scene, 1, &STORIA::interludeStart);
        action(i.scene, i.lastFrame, &STORIA::interludeEnd);
    }
    action("06_TR03_BOSCO", 38, &STORIA::interludeBosco38);
    action("16_TR08_CASABUIA", 181, &STORIA::casaBuia181);
    for (std::string_view e : kEndingScenes) action(e, 1, &STORIA::endingStart);
}

std::vector<std::pair<std::string, std::string>> STORIA::globalsText() const {
    return book::globalsText(globals_);
}

// What belonged to the scene left goes before anything of the new one runs:
// no focus change may bring back one of its sounds (only what is carried on
// purpose goes on along the road), and a page it opened, left by a jump rather
// than by its own ways out, must not keep handing links to the browser or
// pulling the reader back.
void STORIA::onSceneChange(std::string_view left) {
    const std::string_view entered = currentScene();
    leaveScene(stage(), left, entered, alongTheRoad(left, entered) ? SceneMove::road : SceneMove::offRoad);
    credits_.close();
    moreApps_.close();
}

// --- cover

// Runs once per launch: every later return to the cover goes to one of its labels.
void STORIA::startup() {
    stop();
    runStartup(globals_, stage().device(), settings_);
}

void STORIA::discesa() {
    stop();
    rt::Clip& cover = at("transizione");
    cover.playFrom("discesa_intro");
    rt::Clip& logo = cover.at("logo_zirbolo");
    logo.holdAt(1);
    logo.setVisible(false);
}

void STORIA::icoHomeDiscesa() {
    at("transizione").playFrom("home_discesa");
    stop();
}

void STORIA::tornaMain() {
    stop();
    at("transizione").playFrom("main_page");
}

// --- web pages

void STORIA::openCredits() { credits_.open(*this, globals_, globals_.link_credits); }

void STORIA::openMoreApps() { moreApps_.open(*this, globals_, globals_.link_moreapps); }

// --- intro

void STORIA::introStart() { armTaps(1); }

// Every hook that arms touch-begin handlers first sets the input mode to touch points.
void STORIA::armTaps(int frame) {
    const std::string_view scene = currentScene();
    auto here = [&](const auto& r) { return r.scene == scene && r.frame == frame; };
    const bool cats = std::any_of(kCatTaps.begin(), kCatTaps.end(), here);
    const bool props = std::any_of(kPropSets.begin(), kPropSets.end(), here);
    if (!cats && !props) return;
    useTouchPoints(*this);
    rt::Clip& holder = at(chapterByScene(scene) ? "livello" : "transizione");
    for (const CatTapRow& r : kCatTaps)
        if (here(r)) armGuardedTap(*this, holder.at(r.cat), r.tap);
    for (const PropSetRow& r : kPropSets)
        if (here(r)) armPropSet(r.set);
}

void STORIA::introEnd() { playFrom(1, "01_SC01_MURETTO"); }

// --- chapters

void STORIA::chapterEntry() {
    const ChapterEntry* row = chapterByScene(currentScene());
    if (!row) return;
    globals_.label_scena = std::string(row->label_scena);
    if (row->height_uscita) globals_.height_uscita = *row->height_uscita;
    if (row->time_uscita) globals_.time_uscita = *row->time_uscita;
    stop();
    // Chapter 3's other way out leaves its ambient sounding through the second
    // wood, its pair dropped; the next chapter's own takes its place, so the
    // outdoor sound is never heard twice.
    for (SuspendableTrack& other : ambient_)
        if (stage().sound().isPlaying(other.channel())) other.stopAndDiscard(stage());
    if (row->ambient >= 0) ambient_[static_cast<std::size_t>(row->ambient)].start(stage());
    if (row->avanti) {
        // A grown-up's control, placed as the home button is, in the other top corner.
        rt::Clip& forward = at("avanti");
        if (globals_.more_apps_x_original) forward.setX(*globals_.more_apps_x_original + 30);
        listen(forward, rt::EventType::press, "avanti_s4", &STORIA::avanti_s4);
    }
    if (row->kitchen) {
        // The home button waits, gone, until the kitchen's fridge is ready.
        at("bottone_home").holdAt(80);
        armTaps(1);
    }
}

void STORIA::avanti_s4(rt::Event&) { playFrom(1, "09_SC05_CANCELLO"); }

void STORIA::exitStopAllSounds() { stage().sound().stopAll(); }

void STORIA::exitLevelEnds() {
    const ChapterEntry* row = chapterByScene(currentScene());
    if (!row) return;
    rt::Clip& level = at("livello");
    if (row->exitHoldsObstacle) level.at("ostacolo").holdAt(2);
    if (row->exitStopAllSounds == row->exitLevelEnds) stage().sound().stopAll();
    level.holdAt("end_livello");
}

void STORIA::exitStop() { stop(); }

// --- interludes

void STORIA::interludeStart() {
    const InterludeRow* row = rowOf(kInterludes, currentScene());
    if (!row) return;
    if (row->catsResume) resumeCats(row->twinCats);
    armTaps(1);
    if (row->dropsAmbient >= 0) ambient_[static_cast<std::size_t>(row->dropsAmbient)].dropPair(stage());
}

void STORIA::interludeBosco38() {
    ambient_[2].dropPair(stage());
    armTaps(38);
    at("transizione").playFrom(39);
}

// On one touch the handlers run in the order armed, each seeing what the one
// before left.
void STORIA::armPropSet(const PropSet& set) {
    rt::Clip& forest = at("transizione");
    for (std::size_t i = 0; i < kTrees.size(); ++i) {
        const bool byFrame = set.firstTreesByFrame && i < 3;
        armPropToggle(*this, forest.at(kTrees[i]), set.treeHandler, byFrame ? ToggleRule::byFrame : ToggleRule::byLabel);
    }
    for (std::string_view m : kMushrooms) armPropToggle(*this, forest.at(m), set.mushroomHandler, ToggleRule::byLabel);
}

void STORIA::resumeCats(bool twinCats) {
    // Every reading reaches an interlude through a chapter exit that has just saved
    // these; an author's jump straight into one leaves the cats where they start.
    if (!globals_.GATTONE_frame && !globals_.GATTINO_frame) return;
    rt::Clip& walk = at("transizione");
    if (globals_.GATTONE_frame) walk.at("B_GATTONE").playFrom(*globals_.GATTONE_frame);
    if (globals_.GATTINO_frame) walk.at("S_GATTINO").playFrom(*globals_.GATTINO_frame);
    if (twinCats) {
        if (globals_.GATTONE_frame) walk.at("B_GATTONE2").playFrom(*globals_.GATTONE_frame);
        if (globals_.GATTINO_frame) walk.at("S_GATTINO2").playFrom(*globals_.GATTINO_frame);
    }
}

void STORIA::interludeEnd() {
    const InterludeRow* row = rowOf(kInterludes, currentScene());
    if (row) playFrom(1, row->next);
}

// In the dark house the cats stop answering taps once they are inside.
void STORIA::casaBuia181() {
    rt::Clip& walk = at("transizione");
    removeGuardedTap(*this, walk.at("B_GATTONE"), "saltone71");
    removeGuardedTap(*this, walk.at("S_GATTINO"), "saltone72");
}

// --- endings

void STORIA::endingStart() { stop(); }

STORIA* storyOf(rt::Clip& clip) { return dynamic_cast<STORIA*>(&clip.stage().root()); }

}  // namespace book
