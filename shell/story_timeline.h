#pragma once
// The story timeline: the outermost clip. Its scenes are the book's screens in
// story order; it owns the story's shared variables and runs start-up, each
// chapter's entry hook and exit sequence, and the interlude hooks.
#include <array>
#include <string_view>

#include "runtime/clip.h"
#include "runtime/stage.h"
#include "shell/settings.h"
#include "shell/story_globals.h"
#include "shell/web_page.h"
#include "sound/suspendable_track.h"

namespace book {

// The tap handlers a set arms on the forest's trees and mushrooms.
struct PropSet {
    std::string_view treeHandler;
    std::string_view mushroomHandler;
    bool firstTreesByFrame;  // trees 1 to 3 toggle by frame rather than by label
};

class STORIA : public rt::Clip, public rt::GlobalsView {
public:
    STORIA();

    StoryGlobals& globals() { return globals_; }
    const StoryGlobals& globals() const { return globals_; }
    void setWebSettings(WebSettings s) { settings_ = std::move(s); }

    std::vector<std::pair<std::string, std::string>> globalsText() const override;

protected:

private:
    // The tracks of the scene left go with it (SuspendableTrack).
    void onSceneChange(std::string_view left) override;
    // Cover
    void startup();
    void discesa();
    void icoHomeDiscesa();
    void tornaMain();
    // Web pages
    void openCredits();
    void openMoreApps();
    // Intro
    void introStart();
    void introEnd();
    // Chapters and the kitchen
    void chapterEntry();
    void exitStopAllSounds();
    void exitLevelEnds();
    void exitStop();
    void avanti_s4(rt::Event&);
    // Interludes
    void interludeStart();
    void interludeEnd();
    // Endings
    void endingStart();

    void interludeBosco38();
    void casaBuia181();
    void armTaps(int frame);  // the cat taps and prop sets of this scene and frame
    void armPropSet(const PropSet& set);

    void resumeCats(bool twinCats);

    StoryGlobals globals_;
    WebSettings settings_;
    BrowserHandoff handoff_;  // before the pages, which hold on to it
    WebPage credits_{kCreditsPage, handoff_};
    WebPage moreApps_{kMoreAppsPage, handoff_};
    // The chapters' ambient tracks, AMBIENTEESTERNO_SC1 to _SC7: started by the
    // chapters' entry hooks, carried into the interludes after them, whose hooks
    // drop their pairs.
    std::array<SuspendableTrack, 7> ambient_{{
        {"AMBIENTEESTERNO_SC1", "AMBIENTEESTERNO", 999, 999, Carry::nextScene},
        {"AMBIENTEESTERNO_SC2", "AMBIENTEESTERNO", 999, 999, Carry::nextScene},
        {"AMBIENTEESTERNO_SC3", "AMBIENTEESTERNO", 999, 999, Carry::nextScene},
        {"AMBIENTEESTERNO_SC4", "AMBIENTEESTERNO", 999, 999, Carry::nextScene},
        {"AMBIENTEESTERNO_SC5", "AMBIENTEESTERNO", 999, 999, Carry::nextScene},
        {"AMBIENTEESTERNO_SC6", "AMBIENTEESTERNO", 999, 999, Carry::nextScene},
        {"AMBIENTEESTERNO_SC7", "AMBIENTEESTERNO", 999, 999, Carry::nextScene},
    }};
};

// The story timeline a clip runs under; null only where a test runs book clips
// under another root.
STORIA* storyOf(rt::Clip& clip);

}  // namespace book
