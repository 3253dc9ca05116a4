// story_explorer: walks a chapter of the book through every choice and prints
// its step graph.
//
//   story_explorer [--assets DIR] [--dot FILE] [--svg FILE] SCENE
//   story_explorer --chapters
//
// --dot writes the step graph in Graphviz's language, --svg as a picture drawn
// by Graphviz's dot. --chapters lists the scenes it can walk, one a line: those
// of the chapters played by a level clip.
//
// Exit status: 0 when every path reaches the chapter's interlude with no
// problem, 1 otherwise (or when a file cannot be written), 2 for bad arguments
// or assets that do not load.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/headless/catalogue.h"
#include "runtime/asset_loader.h"
#include "shell/register.h"
#include "tools/story_explorer/explorer.h"
#include "tools/story_explorer/graphviz.h"

namespace {
constexpr const char* kUsage =
    "usage: story_explorer [--assets DIR] [--dot FILE] [--svg FILE] SCENE\n"
    "       story_explorer --chapters\n";
}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path assets = STORYBOOK_DEFAULT_ASSETS;
    std::string dot, svg, scene;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (a == "--dot" && i + 1 < argc) {
            dot = argv[++i];
        } else if (a == "--svg" && i + 1 < argc) {
            svg = argv[++i];
        } else if (a == "--chapters") {
            list = true;
        } else if (!a.starts_with("--") && scene.empty()) {
            scene = a;
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    rt::ClipFactory factory;
    book::registerBook(factory);
    if (list) {
        for (const book::ChapterEntry& e : book::chapterEntries())
            if (book::levelTableOf(factory, e.levelType)) std::cout << e.scene << '\n';
        return 0;
    }
    if (scene.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    const book::ChapterEntry* entry = book::chapterByScene(scene);
    const book::LevelTable* table = entry ? book::levelTableOf(factory, entry->levelType) : nullptr;
    if (!table) {
        std::cerr << "story_explorer: no chapter is played in scene '" << scene << "'\n";
        return 2;
    }
    const explorer::Chapter chapter{*entry, *table};
    rt::LoadResult loaded = rt::loadTimelines(assets / "timelines");
    if (!loaded.ok()) {
        for (const auto& p : loaded.problems) std::cerr << p.file << ": " << p.message << '\n';
        return 2;
    }
    const headless::Catalogue cat = headless::readCatalogue(assets / "sounds" / "catalogue.json");
    std::vector<std::pair<std::string, double>> sounds;
    for (const auto& s : cat.sounds) sounds.emplace_back(s.name, s.lengthMs);
    const explorer::Result r = explorer::explore(loaded.library, factory, sounds, chapter);
    explorer::printText(std::cout, chapter, r);
    std::ostringstream graph;
    explorer::printDot(graph, chapter, r);
    if (!dot.empty()) {
        std::ofstream f(dot);
        f << graph.str();
        if (!f) {
            std::cerr << "story_explorer: cannot write " << dot << '\n';
            return 1;
        }
    }
    if (!svg.empty()) {
        if (const std::string why = explorer::writeSvg(graph.str(), svg); !why.empty()) {
            std::cerr << "story_explorer: " << why << '\n';
            return 1;
        }
    }
    return r.ok() ? 0 : 1;
}
