#pragma once
// Walks a chapter through every choice its steps offer, each path replayed on
// a fresh headless book from the chapter's first frame: at every step each
// input the step arms (the other cat's press, each start control, the active
// cat's release where it starts the try, a prop's press), waiting where a step
// runs a timer, and during a try the idle cat raised as soon as it can be,
// raised late, or left alone. It checks that every selection ends in the step
// of the cat it selects, that every step can still reach a way out of the
// chapter, that every way out is reached, that nothing stops outside a step (a
// dead end), that each clip a step arms can be tapped where it is seen (no
// other clip covers the middle of its tap area), and that the book reports no
// problem with its content.
#include <iosfwd>
#include <string>
#include <vector>

#include "chapters/level_clip.h"
#include "runtime/definition.h"
#include "runtime/stage.h"
#include "shell/chapter_registry.h"

namespace explorer {

struct Chapter {
    const book::ChapterEntry& entry;
    const book::LevelTable& table;
};

struct Edge {
    std::string from;    // a step's name
    std::string choice;  // "press S_GATTINO", "btn_attivo, raise B_GATTONE at once", ...
    std::string to;      // a step's name, "exit NEXT_SCENE", or "dead end ..."
};

struct Result {
    std::vector<std::string> steps;  // in the order first reached
    std::vector<Edge> edges;
    // Per step, handlers armed there beyond the step's own set: "2S1: clickGattinoBefore2S1 on S_GATTINO".
    std::vector<std::string> extras;
    std::vector<std::string> problems;
    int paths = 0;
    bool ok() const { return problems.empty(); }
};

Result explore(const rt::AssetLibrary& assets, const rt::ClipFactory& factory,
               const std::vector<std::pair<std::string, double>>& sounds, const Chapter& chapter);

void printText(std::ostream& out, const Chapter& chapter, const Result& r);
void printDot(std::ostream& out, const Chapter& chapter, const Result& r);

}  // namespace explorer
