/*
 * Passes a page's calls on to the platform backend under its id, keeping the location, the
 * listeners and a load count, and tells web addresses from other text. Disposal is final: after
 * it, showing, moving, loading and adding listeners do nothing.
 */
#include "runtime/webview.h"

#include <cctype>

#include "runtime/stage.h"
#include "runtime/text.h"

namespace rt {

WebView::WebView(Stage& stage, WebBackend& backend, WebViewId id) : stage_(stage), backend_(backend), id_(id) {}

void WebView::show() {
    if (!disposed_) backend_.show(id_);
}

void WebView::setArea(Rect area) {
    if (!disposed_) backend_.setArea(id_, area);
}

void WebView::load(std::string_view url) {
    if (disposed_) return;
    ++loads_;
    location_ = std::string(url);
    stage_.trace("web load", url);
    backend_.load(id_, url);
}

void WebView::dispose() {
    if (disposed_) return;
    // Set first, so that a call coming back in during the steps below returns at once.
    disposed_ = true;
    listeners_.clear();
    stage_.trace("web close", "");
    backend_.dispose(id_);
}

void WebView::addListener(EventType type, ClipId owner, std::string_view name, Handler fn) {
    if (!disposed_) listeners_.add(type, owner, name, std::move(fn), stage_.nextSeq());
}

void WebView::removeListener(EventType type, ClipId owner, std::string_view name) {
    listeners_.remove(type, owner, name, stage_.nextSeq());
}

bool isWebAddress(std::string_view url) {
    auto startsWith = [&](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
        // char.
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    if (hasControlCharacters(url)) return false;
    return startsWith("http://") || startsWith("https://");
}

}  // namespace rt
