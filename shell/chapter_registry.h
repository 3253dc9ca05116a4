#pragma once
// The chapters and the kitchen as the story sequence knows them: one row each,
// read by the story timeline (entry hooks and exit sequences), by the level
// clips (where their exit leads, which music they start) and by the tools and
// tests that walk a chapter. Nothing about a chapter's road is
// written anywhere else.
#include <optional>
#include <span>
#include <string_view>

namespace book {

struct ChapterEntry {
    int number;                  // 1 to 8; 0 for the kitchen
    std::string_view scene;      // its timeline scene
    std::string_view levelType;  // the clip type placed there as `livello`
    // Where the exit leads and the music it starts into the interlude; the
    // kitchen leaves for an ending of its own choosing.
    std::string_view next = {};
    std::string_view music = {};
    std::string_view altNext = {};  // a second way out (chapter 3)

    // Entry hook: the exit settings (a value left out keeps what it last was),
    // the ambient track, and what else the scene arms.
    std::string_view label_scena = {};
    std::optional<double> height_uscita = {};
    std::optional<double> time_uscita = {};
    int ambient = -1;       // index of its ambient track; -1 for none
    bool avanti = false;    // chapter 4's shortcut to chapter 5
    bool kitchen = false;   // the home button waits; the kitchen's cats get their taps

    // Exit sequence behind the exit label, reached only through the home
    // button: frames of the scene (0: no such step).
    int exitStopAllSounds = 0;
    int exitLevelEnds = 0;
    int exitTimelineStops = 0;
    bool exitHoldsObstacle = false;  // chapter 8's obstacle settles first
};

std::span<const ChapterEntry> chapterEntries();
const ChapterEntry* chapterByScene(std::string_view scene);
const ChapterEntry* chapterByType(std::string_view levelType);

}  // namespace book
