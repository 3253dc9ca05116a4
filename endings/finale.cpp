/*
 * Drives all four endings with one shared class, whose table row supplies the track names and the
 * two frame numbers that differ. An ending silences the stage, plays the meows, starts its two
 * tracks, sets off the kitten's reaction at frame 466 and finally sends the story to the cover's
 * descent.
 */
#include "endings/finale.h"

#include <array>
#include <string>
#include <string_view>

#include "runtime/stage.h"
#include "shell/story_timeline.h"

namespace book {

namespace {
struct FinaleRow {
    std::string_view type;
    // With "_dolce" the tracks become "APPVORNI_MUSICA_FINALE_dolce" and "SCENA_9_FINALE_dolce";
    // the second name given to each track carries no suffix.
    std::string_view suffix;  // of the two tracks' names
    int musicFrame;
    int lastFrame;
};
// The row order must match the template arguments of the four aliases and the indexes in
// registerEndings.
constexpr std::array kFinales{
    FinaleRow{"FINALE_salsiccia_584", "", 31, 572},
    FinaleRow{"FINALE_dolce_602", "_dolce", 31, 543},
    FinaleRow{"FINALE_pollo_611", "_pollo", 31, 585},
    FinaleRow{"FINALE_pesce_618", "_pesce", 30, 542},
};
// The row is used directly as an index, so it must be 0 to 3.
const FinaleRow& rowAt(int row) { return kFinales[static_cast<std::size_t>(row)]; }
}  // namespace

// Both tracks play once, also when resumed, and keep their pairs for good.
Finale::Finale(int row)
    : music_("APPVORNI_MUSICA_FINALE" + std::string(rowAt(row).suffix), "APPVORNI_MUSICA_FINALE"),
      scene_("SCENA_9_FINALE" + std::string(rowAt(row).suffix), "SCENA_9_FINALE") {
    action(1, &Finale::frame1);
    action(2, &Finale::frame2);
    action(rowAt(row).musicFrame, &Finale::musicFrame);
    action(466, &Finale::frame466);
    action(rowAt(row).lastFrame, &Finale::lastFrame);
}

// This runs a frame ahead of the meows, which it would otherwise cut off.
void Finale::frame1() { stage().sound().stopAll(); }

void Finale::frame2() {
    stage().sound().play("GATTINOMIAGOLIO2");
    stage().sound().play("GATTONEMIAGOLIO2");
}

void Finale::musicFrame() {
    music_.start(stage());
    scene_.start(stage());
}

void Finale::frame466() { at("S_GATTINO").playFrom("touch"); }

void Finale::lastFrame() {
    if (STORIA* story = storyOf(*this)) story->playFrom("discesa", "COPERTINA");
}

void registerEndings(rt::ClipFactory& factory) {
    factory.add<FINALE_salsiccia_584>(std::string(kFinales[0].type));
    factory.add<FINALE_dolce_602>(std::string(kFinales[1].type));
    factory.add<FINALE_pollo_611>(std::string(kFinales[2].type));
    factory.add<FINALE_pesce_618>(std::string(kFinales[3].type));
}

}  // namespace book
