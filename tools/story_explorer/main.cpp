// story_explorer: walks a chapter of the book through every choice and prints
// its step graph.
//
//   story_explorer [--assets DIR] [--dot FILE] SCENE
//
// Exit status: 0 when every path reaches the chapter's interlude with no
// problem, 1 otherwise, 2 for bad arguments or assets that do not load.
#include <fstream>
#include <iostream>
#include <string>

#include "platform/headless/catalogue.h"
#include "runtime/asset_loader.h"
#include "shell/register.h"
#include "tools/story_explorer/explorer.h"

int main(int argc, char** argv) {
    std::filesystem::path assets = STORYBOOK_DEFAULT_ASSETS;
    std::string dot, scene;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (a == "--dot" && i + 1 < argc) {
            dot = argv[++i];
        } else if (!a.starts_with("--") && scene.empty()) {
            scene = a;
        } else {
            std::cerr << "usage: story_explorer [--assets DIR] [--dot FILE] SCENE\n";
            return 2;
        }
    }
    if (scene.empty()) {
        std::cerr << "usage: story_explorer [--assets DIR] [--dot FILE] SCENE\n";
        return 2;
    }
    rt::ClipFactory factory;
    book::registerBook(factory);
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
    if (!dot.empty()) {
        std::ofstream f(dot);
        explorer::printDot(f, chapter, r);
        if (!f) {
            std::cerr << "story_explorer: cannot write " << dot << '\n';
            return 1;
        }
    }
    return r.ok() ? 0 : 1;
}
