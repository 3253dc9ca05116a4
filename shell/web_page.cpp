#include "shell/web_page.h"

#include "runtime/stage.h"
#include "shell/story_globals.h"

namespace book {

void WebPage::open(rt::Clip& story, const StoryGlobals& g, const std::string& ownAddress) {
    close();
    story_ = &story;
    open_ = true;
    rt::Stage& stage = story.stage();
    story.stop();
    link_pagina_URL = ownAddress;
    link_bottone_exit = g.link_exit;
    // The stage is always shown whole, scaled to fit and aligned to the top edge.
    stage.setFrameRate(60);
    rt::WebView& view = stage.createWebView();
    webView = view.id();
    view.show();
    // The stage is centred on the screen, so the screen's left edge lies at -offset.
    x_Stage = (g.stagefullScreenWidth - rt::Stage::kWidth) / 2;
    view.setArea({-x_Stage, 0, g.stagefullScreenWidth, g.stagefullScreenHeight});
    view.load(link_pagina_URL);
    const rt::ClipId owner = story.id();
    auto location = [this](rt::Event& e) { onLocationChange(e); };
    view.addListener(rt::EventType::locationChanging, owner, names_.onLocationChange, location);
    view.addListener(rt::EventType::locationChanged, owner, names_.onLocationChange, location);
    // One handler for every kind of load error: input/output and the rest.
    view.addListener(rt::EventType::webError, owner, names_.onError, [this](rt::Event& e) { onError(e); });
    stage.addListener(rt::EventType::keyDown, owner, names_.onKeyDown, [this](rt::Event& e) { onKeyDown(e); });
    story.at("mc_messaggio_errore").setVisible(false);
}

// Addresses compare exactly: a page that redirects its own address to another
// form of it has left it.
void WebPage::onLocationChange(rt::Event& e) {
    const std::string location(e.location);
    if (location == link_bottone_exit) {
        story_->stage().setFrameRate(30);
        discardView();
        removeKeyHandler();
        backToCover();
    } else if (location != link_pagina_URL) {
        rt::Stage& stage = story_->stage();
        // The stage lets through only http and https addresses, and never a shell.
        if (handoff_.allows(e.move, stage.seconds())) stage.openBrowser(location);
        if (rt::WebView* view = stage.webView(webView)) view->load(link_pagina_URL);
    }
}

// The frame rate stays at 60 until the cover's main page sets it back.
void WebPage::onError(rt::Event&) {
    story_->stop();
    discardView();
    rt::Clip& message = story_->at("mc_messaggio_errore");
    message.setVisible(true);
    message.addListener(rt::EventType::press, story_->id(), names_.tornaHome, [this](rt::Event& e) { tornaHome(e); });
}

void WebPage::tornaHome(rt::Event&) {
    removeKeyHandler();
    backToCover();
}

void WebPage::onKeyDown(rt::Event& e) {
    if (e.key != rt::Key::back) return;
    e.preventDefault();  // the app is not closed
    e.stopPropagation();
    close();
    backToCover();
}

void WebPage::close() {
    if (!open_) return;
    removeKeyHandler();
    story_->stage().setFrameRate(30);
    discardView();  // its handlers go with it
}

void WebPage::removeKeyHandler() {
    open_ = false;
    story_->stage().removeListener(rt::EventType::keyDown, story_->id(), names_.onKeyDown);
}

void WebPage::discardView() {
    if (rt::WebView* view = story_->stage().webView(webView)) view->dispose();
    webView = 0;
}

void WebPage::backToCover() { story_->playFrom("torna_main", "COPERTINA"); }

}  // namespace book
