/*
 * Keeps a record for each web view and turns the book's calls into calls on the page's frames.
 * Areas stay in stage units until a frame is placed, so a new layout can place the shown ones
 * again. Locations, load errors and Back presses go to the stage's queues, or nowhere while no
 * stage is attached.
 */
#include "platform/web/browser_web.h"

#include "runtime/stage.h"

namespace web {

void BrowserWeb::setLayout(const rt::StageScaling& scaling, double cssPerDevicePixel) {
    scaling_ = scaling;
    cssPerPixel_ = cssPerDevicePixel > 0 ? cssPerDevicePixel : 1;
    for (const auto& [id, f] : frames_)
        if (f.shown) page_.place(id, cssArea(f.area));
}

CssRect BrowserWeb::cssArea(const rt::Rect& a) const {
    const rt::Point topLeft = scaling_.toScreen({a.x, a.y});
    return {topLeft.x * cssPerPixel_, topLeft.y * cssPerPixel_, a.width * scaling_.scale * cssPerPixel_,
            a.height * scaling_.scale * cssPerPixel_};
}

void BrowserWeb::frameLoaded(rt::WebViewId id, std::string_view location, rt::PageMove move) {
    // A report arriving after its view was disposed is dropped here.
    if (!stage_ || location.empty() || !frames_.contains(id)) return;
    stage_->queueWebLocation(std::string(location), move);
}

void BrowserWeb::closePressed() {
    if (stage_ && !frames_.empty()) stage_->queueKeyBack();
}

void BrowserWeb::create(rt::WebViewId id) { frames_[id] = Frame{}; }

void BrowserWeb::show(rt::WebViewId id) {
    auto it = frames_.find(id);
    if (it == frames_.end()) return;
    it->second.shown = true;
    page_.place(id, cssArea(it->second.area));
}

void BrowserWeb::setArea(rt::WebViewId id, rt::Rect stageArea) {
    auto it = frames_.find(id);
    if (it == frames_.end()) return;
    it->second.area = stageArea;
    // Before show() the area is only remembered.
    if (it->second.shown) page_.place(id, cssArea(stageArea));
}

void BrowserWeb::load(rt::WebViewId id, std::string_view url) {
    if (!frames_.contains(id)) return;
    // A frame runs what it loads with the page's own rights: a script address never gets there.
    if (!rt::isWebAddress(url)) {
        if (stage_) stage_->queueWebError("other");
        return;
    }
    if (!page_.online()) {
        if (stage_) stage_->queueWebError("io");
        return;
    }
    page_.load(id, url);
}

void BrowserWeb::dispose(rt::WebViewId id) {
    // erase() returns 0 for an unknown id, so a second dispose never reaches the page.
    if (frames_.erase(id)) page_.remove(id);
}

void BrowserWeb::openExternal(std::string_view url) {
    if (rt::isWebAddress(url)) page_.openTab(url);
}

}  // namespace web
