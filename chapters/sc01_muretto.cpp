#include "chapters/sc01_muretto.h"

#include <array>

#include "chapters/chapter_exit.h"
#include "chapters/obj_mattoni.h"
#include "runtime/stage.h"

namespace book {

namespace {

// Steps: the two in front of the wall play both cats back to their standby;
// on the wall the big cat returns to its wall standby and, facing the other
// way, mirrors its swipes. Step 5S1 has no remover function of its own: its
// handlers take the same set away inline (removeStep with the row). The big
// cat's jump takes off the kitten's Before handler if the child left it
// unused: otherwise the press that raises the kitten during the jump would
// also replay the kitten's selection and undo the jump.
constexpr std::array<StepDef, 4> kSteps{{
    {"1S1", "s1_start_gattino", Cat::little, "azioneGattino1S1", SwipeMapping::normal, "clickGattino1S1",
     "clickGattone1S1", "s1_seleziona_gattone", "azioneBottoneGattino1S1", "s1_azione1_gattino",
     "removeListener_1S1"},
    {"2S1", "s1_start_gattone", Cat::big, "azioneGattone2S1", SwipeMapping::normal, "clickGattone2S1",
     "clickGattino2S1", "s1_seleziona_gattino", "azioneBottoneGattino2S1", "s1_azione1_gattone",
     "removeListener_2S1", "return_standby", "return_standby", 0, "clickGattinoBefore2S1"},
    {"5S1", "s1_sel_a2_gattone", Cat::big, "azioneGattone5S1", SwipeMapping::mirrored, "clickGattone5S1",
     "clickGattino5S1", "s1_sel_a2_gattino", "azioneBottoneGattino5S1", "s1_azione2_gattone", "",
     "return_standby_muretto"},
    {"6S1", "s1_sel_a2_gattino_stop", Cat::little, "azioneGattino6S1", SwipeMapping::normal, "clickGattino6S1",
     "clickGattone6S1", "s1_sel_a3_gattone", "azioneBottoneGattino6S1", "s1_azione2_gattino",
     "removeListener_6S1", "return_standby_muretto"},
}};
const StepDef& k1S1 = kSteps[0];
const StepDef& k2S1 = kSteps[1];
const StepDef& k5S1 = kSteps[2];
const StepDef& k6S1 = kSteps[3];

// Reaction taps on the idle cat during the tries.
constexpr ReactionTap alzaGattone1lvl1{"alzaGattone1lvl1", Cat::big, {}, 350, true};
constexpr ReactionTap alzaGattino1S2AA{"alzaGattino1S2AA", Cat::little, "gattino_si_alza"};
constexpr ReactionTap alzaGattone1S1SopraMuro{"alzaGattone1S1SopraMuro", Cat::big, "gattone_si_alza"};

// Raised-cat window of the failed tries' tests.
constexpr int kUpAbove = 350;
constexpr int kUpBelow = 380;

constexpr ChapterTable kTable{"01_SC01_MURETTO", "SC01_MURETTO_107", "02_TR01_MURETTO", kSteps};

}  // namespace

const ChapterTable& SC01_MURETTO_107::table() { return kTable; }

SC01_MURETTO_107::SC01_MURETTO_107() {
    action(1, &SC01_MURETTO_107::frame1);
    action(9, &SC01_MURETTO_107::holdKitten);
    action(27, &SC01_MURETTO_107::holdKitten);
    action(43, &SC01_MURETTO_107::holdBigCat);
    action(79, &SC01_MURETTO_107::holdKitten);
    action(105, &SC01_MURETTO_107::frame105);
    action(110, &SC01_MURETTO_107::holdKitten);
    action(123, &SC01_MURETTO_107::frame123);
    action(171, &SC01_MURETTO_107::frame171);
    action(186, &SC01_MURETTO_107::frame186);
    action(243, &SC01_MURETTO_107::frame243);
    action(250, &SC01_MURETTO_107::frame250);
    action(264, &SC01_MURETTO_107::frame264);
    action(281, &SC01_MURETTO_107::frame281);
    action(323, &SC01_MURETTO_107::frame323);
    action(356, &SC01_MURETTO_107::frame356);
    action(403, &SC01_MURETTO_107::frame403);
    action(416, &SC01_MURETTO_107::frame416);
    action(426, &SC01_MURETTO_107::frame426);
    action(447, &SC01_MURETTO_107::frame447);
    action(460, &SC01_MURETTO_107::frame460);
    action(466, &SC01_MURETTO_107::frame466);
    action(532, &SC01_MURETTO_107::frame532);
    action(538, &SC01_MURETTO_107::frame538);
    action(566, &SC01_MURETTO_107::frame566);
    action(578, &SC01_MURETTO_107::frame578);
    action(716, &SC01_MURETTO_107::frame716);
    action(717, &SC01_MURETTO_107::frame717);
    action(773, &SC01_MURETTO_107::frame773);
    action(789, &SC01_MURETTO_107::frame789);
}

// --- stage 1: in front of the wall

void SC01_MURETTO_107::frame1() { at("ostacolo").playFrom("ostacolo"); }

void SC01_MURETTO_107::holdKitten() { holdAt(k1S1.startLabel); }

void SC01_MURETTO_107::holdBigCat() { holdAt(k2S1.startLabel); }

void SC01_MURETTO_107::frame105() { armBefore(*this, Cat::big, "clickGattoneBefore1S1", k1S1.selectLabel); }

void SC01_MURETTO_107::frame123() { setUpStep(*this, k1S1, flag1); }

// The kitten's first try.
void SC01_MURETTO_107::frame171() {
    armReactionTap(*this, alzaGattone1lvl1);
    SCENA_1_saltoetentativo.start(stage());
}

void SC01_MURETTO_107::frame186() {
    if (frameBelow(*this, Cat::big, kUpAbove)) catOf(*this, Cat::big).playFrom("gattone_guarda_gattino");
}

void SC01_MURETTO_107::frame243() {
    if (frameBetween(*this, Cat::big, kUpAbove, kUpBelow)) holdAt(k2S1.startLabel);
}

// Between the two tests a cat that reads exactly 350 or 380 plays on into the
// big cat's step as well.
void SC01_MURETTO_107::frame250() {
    if (frameBelow(*this, Cat::big, kUpAbove) || frameAbove(*this, Cat::big, kUpBelow)) holdAt(k1S1.startLabel);
}

void SC01_MURETTO_107::frame264() {
    armBefore(*this, Cat::little, "clickGattinoBefore2S1", k2S1.selectLabel);
}

void SC01_MURETTO_107::frame281() { setUpStep(*this, k2S1, flag); }

// The big cat jumps onto the wall.
void SC01_MURETTO_107::frame323() {
    armReactionTap(*this, alzaGattino1S2AA);
    SCENA_1_Bigchesaltasulmuro.start(stage());
}

void SC01_MURETTO_107::frame356() {
    if (frameBelow(*this, Cat::little, kUpAbove))
        catOf(*this, Cat::little).playFrom("gattino_guarda_gattone_salta");
}

void SC01_MURETTO_107::frame403() {
    if (frameAbove(*this, Cat::little, kUpAbove)) playFrom("s1_sel_a2_gattino_selezionato");
}

// --- stage 2: the big cat on the wall

void SC01_MURETTO_107::frame416() {
    setUpStep(*this, k5S1, flag_511);
    at("ostacolo").playFrom("ostacolo");
}

void SC01_MURETTO_107::frame426() { playFrom(k6S1.startLabel); }

void SC01_MURETTO_107::frame447() { setUpStep(*this, k6S1, flag1_6); }

// The kitten's second try.
void SC01_MURETTO_107::frame460() {
    armReactionTap(*this, alzaGattone1S1SopraMuro);
    SCENA_1_saltoetentativo2.start(stage());
}

void SC01_MURETTO_107::frame466() {
    if (frameBelow(*this, Cat::big, kUpAbove)) catOf(*this, Cat::big).playFrom("gattone_guarda_gattino");
}

void SC01_MURETTO_107::frame532() {
    if (frameBetween(*this, Cat::big, kUpAbove, kUpBelow)) holdAt(k5S1.startLabel);
}

void SC01_MURETTO_107::frame538() { holdAt(k6S1.startLabel); }

void SC01_MURETTO_107::frame566() { holdAt(k5S1.startLabel); }

// The big cat pushes the bricks down.
void SC01_MURETTO_107::frame578() { SCENA_1_bigchespingemattoniemattonichecadono.start(stage()); }

// --- exit

void SC01_MURETTO_107::frame716() { beginChapterExit(*this); }

void SC01_MURETTO_107::frame717() { startInterludeMusic(*this, Musica_TRANS_1); }

void SC01_MURETTO_107::frame773() { leaveForInterlude(*this, kTable.next, true); }

// Reached only if the story timeline did not move on.
void SC01_MURETTO_107::frame789() {
    stage().sound().stopAll();
    stop();
}

void registerChapter1(rt::ClipFactory& factory) {
    factory.add<SC01_MURETTO_107>("SC01_MURETTO_107");
    factory.add<OBJ_MATTONI_108>("OBJ_MATTONI_108");
}

}  // namespace book
