#pragma once
// The cover clip: the logo and its jingle, the title sequence with its music,
// the main page with the start button, and the start stretch into the intro.
#include "runtime/clip.h"
#include "sound/suspendable_track.h"

namespace rt {
class ClipFactory;
}

namespace book {

class COPERTINA_1 : public rt::Clip {
public:
    COPERTINA_1();

private:
    void frame36();
    void frame82();
    void mainPage();  // 415
    void frame466();
    void frame502();
    void frame503();
    void frame591();
    void frame695();
    void azioneStart(rt::Event&);

    SuspendableTrack APPVORNI_MUSICA_TITOLO{"APPVORNI_MUSICA_TITOLO", "APPVORNI_MUSICA_TITOLO"};
    SuspendableTrack AMBIENTEESTERNO{"AMBIENTEESTERNO", "AMBIENTEESTERNO"};
    SuspendableTrack Musica_INTRO = SuspendableTrack::introMusic("Musica_INTRO", "Musica_INTRO");
};

void registerCover(rt::ClipFactory& factory);

}  // namespace book
