#include "cover/copertina.h"

#include "cover/lampione.h"
#include "cover/mc_messaggio_errore.h"
#include "cover/menu_buttons.h"
#include "cover/menu_buttons_fissi.h"
#include "cover/more_apps_button.h"
#include "cover/parental_gate.h"
#include "cover/perigrandi.h"
#include "cover/titolo.h"
#include "runtime/stage.h"
#include "shell/story_timeline.h"

namespace book {

namespace {

using rt::EventType;

}  // namespace

COPERTINA_1::COPERTINA_1() {
    action(36, &COPERTINA_1::frame36);
    action(82, &COPERTINA_1::frame82);
    action(415, &COPERTINA_1::mainPage);
    action(434, &COPERTINA_1::catStepGattino);
    action(449, &COPERTINA_1::catStepGattone);
    action(466, &COPERTINA_1::frame466);
    action(485, &COPERTINA_1::parentalGate);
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

// The stage is always shown whole, scaled to fit and aligned to the top edge, so
// only the frame rate needs setting back here.
void COPERTINA_1::mainPage() {
    stop();
    stage().setFrameRate(30);
    at("B_GATTONE").playFrom("return_standby");
    at("S_GATTINO").playFrom("return_standby");
    listen(at("lampione_home"), EventType::press, "azioneLampione", &COPERTINA_1::azioneLampione);
    listen(at("btn_start"), EventType::press, "azioneStart", &COPERTINA_1::azioneStart);
    // The ways to the gate and to the cats' steps wait with the others.
    listen(at("perigrandi"), EventType::press, "azionePerigrandi", &COPERTINA_1::azionePerigrandi);
    listen(at("S_GATTINO"), EventType::press, "clickGattinoMain", &COPERTINA_1::clickGattinoMain);
    listen(at("B_GATTONE"), EventType::press, "clickGattoneMain", &COPERTINA_1::clickGattoneMain);
    // The title music plays to its end, but is no longer brought back by focus.
    APPVORNI_MUSICA_TITOLO.dropPair(stage());
    // A second visit to the main page must leave exactly one pair of this track.
    if (stage().listeners().hasAny(EventType::deactivate)) AMBIENTEESTERNO.dropPair(stage());
    // Back from the gate's close button this clip's own ambient is still playing;
    // it starts again from its beginning rather than twice over.
    AMBIENTEESTERNO.stopAndDiscard(stage());
    AMBIENTEESTERNO.start(stage());
}

void COPERTINA_1::catStepGattino() {
    catStep();
    flag_copertina1.value = 0;
    rt::Clip& kitten = at("S_GATTINO");
    armSwipeReaction(*this, kitten, "azioneGattino1copertina", SwipeMapping::normal, &flag_copertina1);
    listen(at("B_GATTONE"), EventType::press, "startGattone1copertina", &COPERTINA_1::startGattone1copertina);
    armGuardedRelease(*this, kitten, "clickGattino1copertina", &flag_copertina1);
}

void COPERTINA_1::catStepGattone() {
    catStep();
    flag_copertina2.value = 0;
    rt::Clip& big = at("B_GATTONE");
    armSwipeReaction(*this, big, "azioneGattone2copertina", SwipeMapping::normal, &flag_copertina2);
    listen(at("S_GATTINO"), EventType::press, "startGattino2copertina", &COPERTINA_1::startGattino2copertina);
    armGuardedRelease(*this, big, "clickGattone2copertina", &flag_copertina2);
}

// The main page's presses on the cats led here; the step's own handlers take over.
void COPERTINA_1::catStep() {
    stop();
    unlisten(at("S_GATTINO"), EventType::press, "clickGattinoMain");
    unlisten(at("B_GATTONE"), EventType::press, "clickGattoneMain");
    removeCatStepHandlers();
    at("B_GATTONE").playFrom("return_standby");
    at("S_GATTINO").playFrom("return_standby");
    stage().setInputMode(rt::InputMode::gestures);
}

void COPERTINA_1::frame466() { stop(); }

void COPERTINA_1::parentalGate() {
    stop();
    stage().setInputMode(rt::InputMode::gestures);
    pannello_credits = stage().random().choose(4);
    at("parental_gate").holdAt(pannello_credits);
    swipeDirection = pannello_credits;
    direzione = 0;
    stage().addListener(EventType::pan, id(), "onPan1", [this](rt::Event& e) { onPan1(e); });
    listen(at("btn_exit_credits"), EventType::press, "azioneExitCreditsPannel", &COPERTINA_1::azioneExitCreditsPannel);
}

void COPERTINA_1::frame502() { stage().sound().stopAll(); }

void COPERTINA_1::frame503() {
    AMBIENTEESTERNO.stopAndDiscard(stage());
    AMBIENTEESTERNO.dropPair(stage());
    Musica_INTRO.start(stage());
}

void COPERTINA_1::frame591() {
    at("lampione_home").playFrom("OFF");
    if (STORIA* story = storyOf(*this)) story->playFrom(1, "00_INTRO");
}

void COPERTINA_1::frame695() { playFrom("main_page"); }

// --- handlers

void COPERTINA_1::azioneLampione(rt::Event&) {
    rt::Clip& lamp = at("lampione_home");
    if (lamp.currentFrame() == 1) {
        stage().sound().play("TRANS_1_lampione");
        lamp.playFrom("ON");
    } else {
        lamp.playFrom("OFF");
    }
}

void COPERTINA_1::azioneStart(rt::Event&) {
    removeMainPageHandlers();
    playFrom("gatti_seduti");
}

void COPERTINA_1::azionePerigrandi(rt::Event&) {
    removeMainPageHandlers();
    playFrom("pannello");
}

void COPERTINA_1::clickGattinoMain(rt::Event&) { playFrom("scelta_gattino"); }

void COPERTINA_1::clickGattoneMain(rt::Event&) { playFrom("scelta_gattone"); }

void COPERTINA_1::startGattone1copertina(rt::Event&) {
    removeMainPageHandlers();
    playFrom("start_game_gatti");
}

void COPERTINA_1::startGattino2copertina(rt::Event&) {
    removeMainPageHandlers();
    playFrom("start_game_gatti");
}

void COPERTINA_1::onPan1(rt::Event& e) {
    direzione = classifyPan(e.panX, e.panY, direzione);
    if (e.phase != rt::PanPhase::end) return;
    if (swipeDirection < kDirRight || swipeDirection > kDirUp) swipeDirection = kDirRight;
    if (direzione != swipeDirection) return;  // the arrow stays for another try
    stage().removeListener(EventType::pan, id(), "onPan1");
    openGate();
}

// Leaves for the credits page as the credits button does, sounds stopped first:
// the main page restarts the cover ambient on the way back, and one left playing
// here would then sound twice.
void COPERTINA_1::openGate() {
    STORIA* story = storyOf(*this);
    if (!story) return;
    unlisten(at("btn_exit_credits"), EventType::press, "azioneExitCreditsPannel");
    stage().sound().stopAll();
    const rt::DeviceInfo& device = stage().device();
    const CreditsRoute route = creditsRoute(device.manufacturer, device.systemLanguage, device.screenWidth);
    if (route.label.empty())
        story->holdAt(1, route.scene);
    else
        story->holdAt(route.label, route.scene);
}

void COPERTINA_1::azioneExitCreditsPannel(rt::Event&) {
    unlisten(at("btn_exit_credits"), EventType::press, "azioneExitCreditsPannel");
    stage().removeListener(EventType::pan, id(), "onPan1");
    holdAt("main_page");
}

// Every handler the main page and the cats' steps arm, as one set: whichever way
// leaves the main page takes them all.
void COPERTINA_1::removeMainPageHandlers() {
    unlisten(at("lampione_home"), EventType::press, "azioneLampione");
    unlisten(at("btn_start"), EventType::press, "azioneStart");
    unlisten(at("perigrandi"), EventType::press, "azionePerigrandi");
    unlisten(at("S_GATTINO"), EventType::press, "clickGattinoMain");
    unlisten(at("B_GATTONE"), EventType::press, "clickGattoneMain");
    removeCatStepHandlers();
}

void COPERTINA_1::removeCatStepHandlers() {
    rt::Clip& kitten = at("S_GATTINO");
    rt::Clip& big = at("B_GATTONE");
    unlisten(kitten, EventType::swipe, "azioneGattino1copertina");
    unlisten(big, EventType::press, "startGattone1copertina");
    unlisten(kitten, EventType::release, "clickGattino1copertina");
    unlisten(big, EventType::swipe, "azioneGattone2copertina");
    unlisten(kitten, EventType::press, "startGattino2copertina");
    unlisten(big, EventType::release, "clickGattone2copertina");
}

void registerCover(rt::ClipFactory& factory) {
    factory.add<COPERTINA_1>("COPERTINA_1");
    factory.add<LAMPIONE_Copertina_42>("LAMPIONE_Copertina_42");
    factory.add<Titolo_4>("Titolo_4");
    factory.add<content_btn_credits_52>("content_btn_credits_52");
    factory.add<content_btn_credits_fissi_noclick_76>("content_btn_credits_fissi_noclick_76");
    factory.add<more_apps_button_54>("more_apps_button_54");
    factory.add<Perigrandi_53>("Perigrandi_53");
    factory.add<mc_messaggio_errore_85>("mc_messaggio_errore_85");
}

}  // namespace book
