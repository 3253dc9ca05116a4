#include "cover/copertina.h"

#include "runtime/stage.h"
#include "shell/story_timeline.h"

namespace book {

COPERTINA_1::COPERTINA_1() {
    action(36, &COPERTINA_1::frame36);
    action(82, &COPERTINA_1::frame82);
    action(415, &COPERTINA_1::mainPage);
    action(466, &COPERTINA_1::frame466);
    action(502, &COPERTINA_1::frame502);
    action(503, &COPERTINA_1::frame503);
    action(591, &COPERTINA_1::frame591);
    action(695, &COPERTINA_1::frame695);
}

void COPERTINA_1::frame36() { stage().sound().play("zirbolo_logo_sound"); }

void COPERTINA_1::frame82() {
    stage().setFrameRate(60);
    APPVORNI_MUSICA_TITOLO.start(stage());
}

void COPERTINA_1::mainPage() {
    stop();
    stage().setFrameRate(30);
    at("B_GATTONE").playFrom("return_standby");
    at("S_GATTINO").playFrom("return_standby");
    listen(at("btn_start"), rt::EventType::press, "azioneStart", &COPERTINA_1::azioneStart);
    APPVORNI_MUSICA_TITOLO.dropPair(stage());
    // A second visit to the main page must leave exactly one pair of this track.
    if (stage().listeners().hasAny(rt::EventType::deactivate)) AMBIENTEESTERNO.dropPair(stage());
    AMBIENTEESTERNO.start(stage());
}

void COPERTINA_1::frame466() { stop(); }

void COPERTINA_1::azioneStart(rt::Event&) {
    unlisten(at("btn_start"), rt::EventType::press, "azioneStart");
    playFrom("gatti_seduti");
}

void COPERTINA_1::frame502() { stage().sound().stopAll(); }

void COPERTINA_1::frame503() {
    AMBIENTEESTERNO.stopAndDiscard(stage());
    AMBIENTEESTERNO.dropPair(stage());
    Musica_INTRO.start(stage());
}

void COPERTINA_1::frame591() {
    if (STORIA* story = storyOf(*this)) story->playFrom(1, "00_INTRO");
}

void COPERTINA_1::frame695() { playFrom("main_page"); }

void registerCover(rt::ClipFactory& factory) { factory.add<COPERTINA_1>("COPERTINA_1"); }

}  // namespace book
