#pragma once
// The cover clip: the logo and its jingle, the title sequence with its music,
// the main page (title, cats, lamp post, start button, menu buttons and the
// for-grown-ups sign), the cats' steps, the parental gate, and the start stretch
// into the intro. The story comes back to it by its descents and its main page.
#include "input/swipe_reaction.h"
#include "runtime/clip.h"
#include "sound/suspendable_track.h"

namespace rt {
class ClipFactory;
}

namespace book {

class COPERTINA_1 : public rt::Clip {
public:
    COPERTINA_1();

    int pannelloCredits() const { return pannello_credits; }
    int direction() const { return direzione; }

private:
    void frame36();
    void frame82();
    void mainPage();  // 415
    void catStepGattino();  // 434
    void catStepGattone();  // 449
    void frame466();
    void parentalGate();  // 485
    void frame502();
    void frame503();
    void frame591();
    void frame695();

    void azioneLampione(rt::Event&);
    void azioneStart(rt::Event&);
    void azionePerigrandi(rt::Event&);
    void clickGattinoMain(rt::Event&);
    void clickGattoneMain(rt::Event&);
    // Cat step at 434: the kitten reacts, a press on the big cat starts the story.
    void startGattone1copertina(rt::Event&);
    // Cat step at 449: the other way round.
    void startGattino2copertina(rt::Event&);
    void onPan1(rt::Event&);
    void azioneExitCreditsPannel(rt::Event&);

    void removeMainPageHandlers();
    void removeCatStepHandlers();
    void catStep();
    void openGate();

    // Parental gate: direction codes 1 right, 2 down, 3 left, 4 up.
    int pannello_credits = 0;
    int swipeDirection = 0;
    int direzione = 0;

    // Tap guards of the cats' steps: 1 after a swipe, so that the release ending
    // it does not also play the tap reaction over the swipe's.
    TapGuard flag_copertina1{0};
    TapGuard flag_copertina2{0};

    SuspendableTrack APPVORNI_MUSICA_TITOLO{"APPVORNI_MUSICA_TITOLO", "APPVORNI_MUSICA_TITOLO"};
    SuspendableTrack AMBIENTEESTERNO{"AMBIENTEESTERNO", "AMBIENTEESTERNO"};
    SuspendableTrack Musica_INTRO = SuspendableTrack::introMusic("Musica_INTRO", "Musica_INTRO");
};

void registerCover(rt::ClipFactory& factory);

}  // namespace book
