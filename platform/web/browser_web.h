#pragma once
// Web pages in the browser. The book's web view is an inline frame laid over
// the stage where the book asks (site/page.js), with a close button of the
// page's own that counts as the device's Back key (Escape does too), since a
// tablet's browser has no Back key that a page may take.
//
// What a browser lets a page see of a frame decides the rest. A frame showing
// a page of the book's own site (the site root set to where the book is
// served) reports each address it loads, so its links and its exit address
// work as on a device; a page of another site reports nothing, and is left
// with the close button. A load while the browser is offline fails at once
// with an input/output error, so the book shows its offline message; an
// address that is not http or https is never loaded (an error of another kind).
// Addresses for the device's browser open in a new tab, and only http and
// https ones (the runtime lets no other through; this checks again).
#include <map>
#include <string>
#include <string_view>

#include "runtime/scaling.h"
#include "runtime/webview.h"

namespace rt {
class Stage;
}

namespace web {

struct CssRect {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const CssRect&) const = default;
};

// What the page does with frames and tabs (site/page.js); tests record the calls.
class PageFrames {
public:
    virtual ~PageFrames() = default;
    virtual void place(rt::WebViewId id, const CssRect& area) = 0;  // shows it there
    virtual void load(rt::WebViewId id, std::string_view url) = 0;
    virtual void remove(rt::WebViewId id) = 0;
    virtual void openTab(std::string_view url) = 0;
    virtual bool online() const = 0;
};

class BrowserWeb final : public rt::WebBackend {
public:
    explicit BrowserWeb(PageFrames& page) : page_(page) {}

    // The stage that hears of locations and errors; the backend exists before it.
    void attach(rt::Stage* stage) { stage_ = stage; }
    // How the stage now lies on the page: device pixels, and CSS pixels per
    // device pixel. Frames shown are laid out again.
    void setLayout(const rt::StageScaling& scaling, double cssPerDevicePixel);
    CssRect cssArea(const rt::Rect& stageArea) const;

    // From the page: a frame finished loading; `location` is empty when the
    // browser does not let the page read it. `move` says whether the reader
    // clicked or tapped in the page it left since that page loaded.
    void frameLoaded(rt::WebViewId id, std::string_view location, rt::PageMove move);
    // From the page: its close button was pressed.
    void closePressed();

    void create(rt::WebViewId id) override;
    void show(rt::WebViewId id) override;
    void setArea(rt::WebViewId id, rt::Rect stageArea) override;
    void load(rt::WebViewId id, std::string_view url) override;
    void dispose(rt::WebViewId id) override;
    void openExternal(std::string_view url) override;

private:
    struct Frame {
        rt::Rect area{0, 0, 1024, 768};
        bool shown = false;
    };

    PageFrames& page_;
    rt::Stage* stage_ = nullptr;
    rt::StageScaling scaling_;
    double cssPerPixel_ = 1;
    std::map<rt::WebViewId, Frame> frames_;
};

}  // namespace web
