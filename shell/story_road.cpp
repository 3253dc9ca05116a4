/*
 * Decides whether a scene change belongs to the story by looking up the ordered pair of names in
 * one flat table. story_timeline.cpp has a local function of the same name that works from its own
 * tables, so a change to the road concerns both.
 */
#include "shell/story_road.h"

#include <algorithm>
#include <array>
#include <utility>

namespace book {

namespace {
using Move = std::pair<std::string_view, std::string_view>;
// A scene with several ways on has one row for each: 05_SC03_ALBERO leads to either wood, and both
// woods lead to 07_SC04_FIUME. The array takes its size from the rows.
constexpr std::array kRoad{
    Move{"COPERTINA", "00_INTRO"},
    Move{"COPERTINA", "CREDITS"},
    Move{"COPERTINA", "MOREAPPS"},
    Move{"COPERTINA", "CREDITS_FR"},
    Move{"CREDITS", "COPERTINA"},
    Move{"MOREAPPS", "COPERTINA"},
    Move{"00_INTRO", "01_SC01_MURETTO"},
    Move{"01_SC01_MURETTO", "02_TR01_MURETTO"},
    Move{"02_TR01_MURETTO", "03_SC02_GRONDAIA"},
    Move{"03_SC02_GRONDAIA", "04_TR02_FINESTRE"},
    Move{"04_TR02_FINESTRE", "05_SC03_ALBERO"},
    Move{"05_SC03_ALBERO", "06_TR03_BOSCO"},
    Move{"05_SC03_ALBERO", "06_TR03_BOSCO_BIS"},
    Move{"06_TR03_BOSCO", "07_SC04_FIUME"},
    Move{"06_TR03_BOSCO_BIS", "07_SC04_FIUME"},
    Move{"07_SC04_FIUME", "08_TR04_PRATO"},
    Move{"08_TR04_PRATO", "09_SC05_CANCELLO"},
    Move{"09_SC05_CANCELLO", "10_TR05_ORTO"},
    Move{"10_TR05_ORTO", "11_SC06_IRRIGATORE"},
    Move{"11_SC06_IRRIGATORE", "12_TR06_PANNI"},
    Move{"12_TR06_PANNI", "13_SC07_PORTA"},
    Move{"13_SC07_PORTA", "14_TR07_CASA"},
    Move{"14_TR07_CASA", "15_SC08_CANE"},
    Move{"15_SC08_CANE", "16_TR08_CASABUIA"},
    Move{"16_TR08_CASABUIA", "17_TR09_CUCINA"},
    Move{"17_TR09_CUCINA", "18_FINALE_salsiccia"},
    Move{"17_TR09_CUCINA", "18_FINALE_dolce"},
    Move{"17_TR09_CUCINA", "18_FINALE_pollo"},
    Move{"17_TR09_CUCINA", "18_FINALE_pesce"},
    Move{"18_FINALE_salsiccia", "COPERTINA"},
    Move{"18_FINALE_dolce", "COPERTINA"},
    Move{"18_FINALE_pollo", "COPERTINA"},
    Move{"18_FINALE_pesce", "COPERTINA"},
};
}  // namespace

// Direction counts, and steps are not chained: 07_SC04_FIUME to 09_SC05_CANCELLO is false,
// although the table links them through 08_TR04_PRATO.
bool alongTheRoad(std::string_view from, std::string_view to) {
    // Names compare exactly, case included; an unknown or empty one matches no row.
    return std::find(kRoad.begin(), kRoad.end(), Move{from, to}) != kRoad.end();
}

}  // namespace book
