/*
 * Holds a constant table of eight chapters and the kitchen, and looks rows up by scene or by level
 * type. A field left out of a row takes its default from the header, and such gaps carry meaning:
 * chapter 6 has an empty height_uscita, not 0, and chapter 8 keeps ambient at -1. Designated
 * initialisers must follow the order in which the struct declares its fields. The table lasts as
 * long as the program, so the span, the row pointers and the string views in them stay valid.
 */
#include "shell/chapter_registry.h"

#include <array>

namespace book {

namespace {

// In story order. Chapters 2 and 7 hand over to interludes that place their
// cats afresh; chapter 3's second way out is its alternative ending.
constexpr std::array kChapters{
    ChapterEntry{.number = 1, .scene = "01_SC01_MURETTO", .levelType = "SC01_MURETTO_107",
                 .next = "02_TR01_MURETTO", .music = "Musica_TRANS_1",
                 .label_scena = "uscita_livello_1", .height_uscita = 1900, .ambient = 0,
                 .exitStopAllSounds = 11, .exitLevelEnds = 41, .exitTimelineStops = 47},
    ChapterEntry{.number = 2, .scene = "03_SC02_GRONDAIA", .levelType = "SC02_GRONDAIA_148",
                 .next = "04_TR02_FINESTRE", .music = "Musica_TRANS_2",
                 .label_scena = "uscita_livello_3", .height_uscita = 1700, .ambient = 1,
                 .exitStopAllSounds = 11, .exitLevelEnds = 41, .exitTimelineStops = 45},
    ChapterEntry{.number = 3, .scene = "05_SC03_ALBERO", .levelType = "SC03_ALBERO_194",
                 .next = "06_TR03_BOSCO", .music = "Musica_TRANS_3", .altNext = "06_TR03_BOSCO_BIS",
                 .label_scena = "uscita_livello_5", .height_uscita = 3500, .time_uscita = 1.5, .ambient = 2,
                 .exitStopAllSounds = 11, .exitLevelEnds = 63, .exitTimelineStops = 68},
    ChapterEntry{.number = 4, .scene = "07_SC04_FIUME", .levelType = "SC04_FIUME_265",
                 .next = "08_TR04_PRATO", .music = "Musica_TRANS_4",
                 .label_scena = "uscita_livello_7", .height_uscita = 1700, .time_uscita = 1, .ambient = 3,
                 .avanti = true,
                 .exitStopAllSounds = 11, .exitLevelEnds = 40, .exitTimelineStops = 44},
    ChapterEntry{.number = 5, .scene = "09_SC05_CANCELLO", .levelType = "SC05_CANCELLO_335",
                 .next = "10_TR05_ORTO", .music = "Musica_TRANS_5",
                 .label_scena = "uscita_livello_9", .height_uscita = 1700, .time_uscita = 1, .ambient = 4,
                 .exitStopAllSounds = 11, .exitLevelEnds = 41, .exitTimelineStops = 45},
    ChapterEntry{.number = 6, .scene = "11_SC06_IRRIGATORE", .levelType = "SC06_IRRIGATORE_372",
                 .next = "12_TR06_PANNI", .music = "Musica_TRANS_6",
                 .label_scena = "uscita_livello_11", .ambient = 5,
                 .exitStopAllSounds = 11, .exitLevelEnds = 41, .exitTimelineStops = 48},
    ChapterEntry{.number = 7, .scene = "13_SC07_PORTA", .levelType = "SC07_PORTA_431",
                 .next = "14_TR07_CASA", .music = "Musica_TRANS_7",
                 .label_scena = "uscita_livello_13", .ambient = 6,
                 .exitStopAllSounds = 11, .exitLevelEnds = 41, .exitTimelineStops = 51},
    ChapterEntry{.number = 8, .scene = "15_SC08_CANE", .levelType = "SC08_CANE_506",
                 .next = "16_TR08_CASABUIA", .music = "Musica_TRANS_8",
                 .label_scena = "uscita_livello_15", .height_uscita = 2500, .time_uscita = 2,
                 .exitStopAllSounds = 59, .exitLevelEnds = 59, .exitTimelineStops = 65, .exitHoldsObstacle = true},
    ChapterEntry{.number = 0, .scene = "17_TR09_CUCINA", .levelType = "TR09_CUCINA_556",
                 .label_scena = "uscita_livello_17", .height_uscita = 2500, .time_uscita = 2, .kitchen = true,
                 .exitLevelEnds = 60, .exitTimelineStops = 68},
};

}  // namespace

// Position and number differ: index 0 is chapter 1, index 7 is chapter 8, and index 8 is the
// kitchen, whose number is 0. Search by `number` rather than indexing with it.
std::span<const ChapterEntry> chapterEntries() { return kChapters; }

// An exact, case-sensitive match. An interlude such as "02_TR01_MURETTO" stands only in a `next`
// field and so gives null, while "17_TR09_CUCINA" finds the kitchen.
const ChapterEntry* chapterByScene(std::string_view scene) {
    for (const ChapterEntry& c : kChapters)
        if (c.scene == scene) return &c;
    return nullptr;
}

// The same scan over the clip type: "SC03_ALBERO_194" gives chapter 3's row. A type without a row
// gives null, so check before use. The first match wins, so a new row needs a level type of its
// own, as the present ones have.
const ChapterEntry* chapterByType(std::string_view levelType) {
    for (const ChapterEntry& c : kChapters)
        if (c.levelType == levelType) return &c;
    return nullptr;
}

}  // namespace book
