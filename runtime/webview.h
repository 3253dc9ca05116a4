#pragma once
// An embedded web view shown over the stage, and the device's external browser.
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/events.h"
#include "runtime/geometry.h"

namespace rt {

using WebViewId = std::uint32_t;

// What a platform provides. Location changes and load errors come back through
// Stage::queueWebLocation / queueWebError.
class WebBackend {
public:
    virtual ~WebBackend() = default;
    virtual void create(WebViewId id) = 0;
    virtual void show(WebViewId id) = 0;
    virtual void setArea(WebViewId id, Rect stageArea) = 0;
    virtual void load(WebViewId id, std::string_view url) = 0;
    virtual void dispose(WebViewId id) = 0;
    // Hands an address to the device's browser. Only http and https arrive here.
    virtual void openExternal(std::string_view url) = 0;
};

// For stages that never show a page (benchmarks, drawing tests): every call does nothing.
class NoWebBackend final : public WebBackend {
public:
    void create(WebViewId) override {}
    void show(WebViewId) override {}
    void setArea(WebViewId, Rect) override {}
    void load(WebViewId, std::string_view) override {}
    void dispose(WebViewId) override {}
    void openExternal(std::string_view) override {}
};

class Stage;

// The book's handle on a web view. Handlers armed on it go with it. A disposed
// view stays allocated (inert) as long as the stage, so a reference kept by book
// code never dangles; pages are opened a handful of times per run.
class WebView {
public:
    WebView(Stage& stage, WebBackend& backend, WebViewId id);
    WebViewId id() const { return id_; }
    bool disposed() const { return disposed_; }
    const std::string& location() const { return location_; }
    void show();
    void setArea(Rect stageArea);
    void load(std::string_view url);
    void dispose();  // takes it off the screen and drops its handlers

    void addListener(EventType type, ClipId owner, std::string_view name, Handler fn);
    void removeListener(EventType type, ClipId owner, std::string_view name);
    ListenerList& listeners() { return listeners_; }

private:
    friend class Stage;
    Stage& stage_;
    WebBackend& backend_;
    WebViewId id_;
    bool disposed_ = false;
    std::uint64_t loads_ = 0;
    std::string location_;
    ListenerList listeners_;
};

// True for http:// and https:// addresses (scheme case-insensitive) with something
// after them and no control character (see runtime/text.h).
bool isWebAddress(std::string_view url);

}  // namespace rt
