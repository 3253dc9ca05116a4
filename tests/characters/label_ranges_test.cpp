// Where the labels of the cats' timelines may lie: inside their stretch, and
// before the frame whose action starts the stretch's body or sound, so that a
// handler that plays several labels in turn is heard only for the last.
#include <string>

#include "tests/characters/cats_fixture.h"

namespace cats_test {
namespace {

// Checks a table of frame windows against the labels in the loaded timelines, one fresh cat for
// each row. Both ends of a window count as inside, so equal ends pin a label to a single frame.
// Where a label sits decides which frame actions still run after a jump to it: too late and it
// skips the action that starts its stretch, too early and it may run into the stretch before.
// Moving a label in the timelines therefore means checking its window here, and moving an action
// means checking whether the window still ends before it.
struct Range {
    const char* type;
    const char* label;
    int first, last;  // the frames the label may lie on
};

// A worked row: return_standby of the standing big cat may lie on 2 to 5, so 5 passes and 6 fails,
// and return_standby_muretto starts no earlier than 7, so the two can neither meet nor swap. An
// upper end of 100000 sets no practical limit: only the lower end matters there, because the label
// has to lie beyond the frames in which a tap or a whisper still acts. The same label name may
// have different windows in different clips, so a row holds for its own type only.
const Range kRanges[] = {
    {"B_GATTONE_alzato_67", "return_standby", 2, 5},
    {"B_GATTONE_alzato_67", "return_standby_muretto", 7, 10},
    {"B_GATTONE_alzato_67", "stop_timer", 12, 13},
    {"B_GATTONE_alzato_67", "touch", 14, 14},
    {"B_GATTONE_alzato_67", "B_swipe_sx", 39, 39},
    {"B_GATTONE_alzato_67", "B_swipe_su", 62, 69},
    {"B_GATTONE_alzato_67", "B_sbadiglio", 92, 99},
    {"B_GATTONE_alzato_67", "B_guarda", 145, 159},
    {"B_GATTONE_alzato_67", "B_swipe_giu", 202, 205},
    {"B_GATTONE_alzato_67", "B_ostacolo", 217, 237},
    {"B_GATTONE_alzato_67", "B_swipe_dx", 328, 346},
    {"B_GATTONE_alzato_67", "B_guarda_muretto", 369, 390},
    {"B_GATTONE_alzato_67", "B_sbadiglio_muretto", 431, 449},
    {"B_GATTONE_alzato_67", "S_tap_casa", 50, 100000},  // after the kitchen's tap bound
    {"B_GATTONE_seduto_55", "return_standby", 4, 5},
    {"B_GATTONE_seduto_55", "return_standby_muretto", 7, 10},
    {"B_GATTONE_seduto_55", "B_sbadiglia_sed", 12, 19},
    {"B_GATTONE_seduto_55", "B_guarda_sed", 64, 99},
    {"B_GATTONE_seduto_55", "B_guarda_muretto", 200, 219},
    {"B_GATTONE_seduto_55", "stop_timer", 322, 330},
    {"B_GATTONE_seduto_55", "gattone_si_alza", 331, 350},
    {"B_GATTONE_seduto_55", "gattone_guarda_gattino", 381, 508},  // never inside chapter 1's window
    {"B_corpoT_seduto_29", "B_sbadiglia_sed_corpo", 2, 20},
    {"B_corpoT_seduto_29", "B_guarda_sed_corpo", 63, 100},
    {"B_corpoT_seduto_29", "gatto_guarda_muretto", 200, 220},
    {"B_GATTONE_trotto_loop_79", "B_trotto", 1, 1},
    {"B_GATTONE_trotto_loop_79", "touch", 28, 29},  // so that a tap below 30 can start it again
    {"B_GATTONE_trotto_loop_79", "B_tap_casa", 20, 100000},
    {"B_GATTONE_trotto_foglie_326", "B_trotto", 1, 1},
    {"B_GATTONE_trotto_foglie_326", "touch", 28, 29},
    {"B_GATTONE_trotto_foglie_326", "B_trotto_foglie", 55, 55},
    {"B_GATTONE_trotto_foglie_326", "touch_foglie", 92, 94},
    {"B_GATTONE_trotto_calzini_415", "B_trotto", 1, 1},
    {"B_GATTONE_trotto_calzini_415", "touch", 28, 29},
    {"B_GATTONE_camm_quatta_552", "touch", 54, 54},
    {"B_GATTONE_gattino_camm_171", "B_camm_gatt", 1, 1},
    {"S_GATTINO_alzato_66", "standby", 1, 2},
    {"S_GATTINO_alzato_66", "return_standby", 4, 6},
    {"S_GATTINO_alzato_66", "stop_timer", 8, 11},
    {"S_GATTINO_alzato_66", "touch", 12, 15},
    {"S_GATTINO_alzato_66", "S_swipe_sx", 26, 39},
    {"S_GATTINO_alzato_66", "S_swipe_su", 61, 69},
    {"S_GATTINO_alzato_66", "S_sbadiglio", 90, 99},
    {"S_GATTINO_alzato_66", "S_guarda", 144, 159},
    {"S_GATTINO_alzato_66", "S_swipe_giu", 200, 209},
    {"S_GATTINO_alzato_66", "S_ostacolo", 220, 237},
    {"S_GATTINO_alzato_66", "S_swipe_dx", 299, 328},
    {"S_GATTINO_alzato_66", "S_tap_casa", 17, 100000},
    {"S_GATTINO_seduto_5", "standby", 1, 1},
    {"S_GATTINO_seduto_5", "return_standby", 2, 4},
    {"S_GATTINO_seduto_5", "S_sbadiglia_sed", 24, 29},
    {"S_GATTINO_seduto_5", "S_guarda_sed", 78, 109},
    {"S_GATTINO_seduto_5", "stop_timer", 200, 205},
    {"S_GATTINO_seduto_5", "gattino_guarda_gattone_salta", 1, 329},  // chapter 2 watches only below 330
    {"S_GATTINO_seduto_5", "gattino_guarda_cane", 1, 349},
    {"S_GATTINO_seduto_5", "gattino_si_alza", 341, 358},
    {"S_corpoT_seduto_6", "S_sbadiglia_sed_corpo", 2, 20},
    {"S_corpoT_seduto_6", "S_guarda_corpo", 66, 100},
    {"S_GATTINO_trotto_loop_77", "S_trotto", 1, 1},
    {"S_GATTINO_trotto_loop_77", "touch", 22, 25},
    {"S_GATTINO_trotto_loop_77", "S_tap_casa", 20, 100000},
    {"S_GATTINO_trotto_foglie_324", "S_trotto", 1, 1},
    {"S_GATTINO_trotto_foglie_324", "touch", 22, 25},
    {"S_GATTINO_trotto_foglie_324", "S_trotto_foglie", 27, 76},
    {"S_GATTINO_trotto_foglie_324", "touch_foglie", 78, 81},
    {"S_GATTINO_trotto_calzini_421", "S_trotto", 1, 1},
    {"S_GATTINO_trotto_calzini_421", "touch", 22, 29},
    {"S_GATTINO_camm_loop_81", "S_walk", 1, 1},
    {"S_GATTINO_camm_loop_81", "touch", 18, 24},
    // The kitchen's walk-in whispers act below 50 and 17.
    {"B_GATTONE_camm_quatta_552", "S_tap_casa", 50, 100000},
    {"S_GATTINO_camm_loop_81", "S_tap_casa", 17, 100000},
    {"S_GATTINO_frontale_172", "touch", 2, 6},
};

class LabelRanges : public CatsTest {};

// The table is checked in one direction: each row must match a label, but a label without a row
// goes unchecked, so a new label needs a row of its own to be guarded.
TEST_F(LabelRanges, EveryLabelLiesInsideItsStretchAndBeforeItsAction) {
    for (const Range& r : kRanges) {
        // Names the clip and the label in a failure, since the same label occurs in several rows.
        SCOPED_TRACE(std::string(r.type) + " " + r.label);
        // The type must also be listed in kCatTypes, because show starts the page built from that
        // list.
        rt::Clip& cat = show(r.type);
        // A missing label ends the whole test here, before its frame is asked for; a label outside
        // its window only records a failure, and the remaining rows are still checked.
        ASSERT_TRUE(cat.hasLabel(r.label));
        EXPECT_GE(cat.labelFrame(r.label), r.first);
        EXPECT_LE(cat.labelFrame(r.label), r.last);
    }
}

}  // namespace
}  // namespace cats_test
