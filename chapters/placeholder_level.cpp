#include "chapters/placeholder_level.h"

#include <array>
#include <string>
#include <string_view>

#include "chapters/chapter_exit.h"
#include "runtime/stage.h"
#include "shell/story_timeline.h"

namespace book {

namespace {
struct LevelRow {
    std::string_view type;
    std::string_view music;  // the next interlude's music track, and its asset
    std::string_view next;
    bool saveCats;
};
// Chapter N is row N-1 (chapter 1 has its own clip now). Chapters 2 and 7 hand over to interludes that place
// their cats afresh; chapter 3 takes its first way out.
constexpr std::array kLevels{
    LevelRow{"SC01_MURETTO_107", "Musica_TRANS_1", "02_TR01_MURETTO", true},
    LevelRow{"SC02_GRONDAIA_148", "Musica_TRANS_2", "04_TR02_FINESTRE", false},
    LevelRow{"SC03_ALBERO_194", "Musica_TRANS_3", "06_TR03_BOSCO", false},
    LevelRow{"SC04_FIUME_265", "Musica_TRANS_4", "08_TR04_PRATO", true},
    LevelRow{"SC05_CANCELLO_335", "Musica_TRANS_5", "10_TR05_ORTO", true},
    LevelRow{"SC06_IRRIGATORE_372", "Musica_TRANS_6", "12_TR06_PANNI", true},
    LevelRow{"SC07_PORTA_431", "Musica_TRANS_7", "14_TR07_CASA", false},
    LevelRow{"SC08_CANE_506", "Musica_TRANS_8", "16_TR08_CASABUIA", true},
};
}  // namespace

PlaceholderLevel::PlaceholderLevel(int chapter)
    : chapter_(chapter),
      music_(std::string(kLevels[static_cast<std::size_t>(chapter - 1)].music),
             std::string(kLevels[static_cast<std::size_t>(chapter - 1)].music)) {
    action(kExitFrame, &PlaceholderLevel::exitFrame);
    action(kExitFrame + 1, &PlaceholderLevel::leaveFrame);
    action(kExitFrame + 2, &PlaceholderLevel::lastFrame);
}

void PlaceholderLevel::exitFrame() { beginChapterExit(*this); }

void PlaceholderLevel::leaveFrame() {
    const LevelRow& row = kLevels[static_cast<std::size_t>(chapter_ - 1)];
    finishChapterExit(*this, music_, row.next, row.saveCats);
}

// Reached only if the story timeline did not move on.
void PlaceholderLevel::lastFrame() {
    stage().sound().stopAll();
    stop();
}

PlaceholderKitchen::PlaceholderKitchen() { action(PlaceholderLevel::kExitFrame, &PlaceholderKitchen::leave); }

void PlaceholderKitchen::leave() {
    stage().sound().stopAll();
    if (STORIA* story = storyOf(*this)) story->playFrom(1, "18_FINALE_salsiccia");
}

void registerPlaceholderLevels(rt::ClipFactory& factory) {
    factory.add<PlaceholderChapter<2>>(std::string(kLevels[1].type));
    factory.add<PlaceholderChapter<3>>(std::string(kLevels[2].type));
    factory.add<PlaceholderChapter<4>>(std::string(kLevels[3].type));
    factory.add<PlaceholderChapter<5>>(std::string(kLevels[4].type));
    factory.add<PlaceholderChapter<6>>(std::string(kLevels[5].type));
    factory.add<PlaceholderChapter<7>>(std::string(kLevels[6].type));
    factory.add<PlaceholderChapter<8>>(std::string(kLevels[7].type));
    factory.add<PlaceholderKitchen>("TR09_CUCINA_556");
}

}  // namespace book
