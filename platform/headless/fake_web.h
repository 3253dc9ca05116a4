#pragma once
// The headless web view: no page is shown, nothing is fetched. It only records
// what the book asked for, so tests can look; page moves and load errors come
// from the script (web-location, web-unasked, web-error) through the stage's
// queue. The trace lines for loads, closes and the browser are written by the
// runtime.
#include <string>
#include <vector>

#include "runtime/webview.h"

namespace headless {

class FakeWeb final : public rt::WebBackend {
public:
    struct Call {
        std::string what;  // "create", "show", "area", "load", "dispose", "external"
        rt::WebViewId id = 0;  // 0 for "external"
        std::string detail;    // the address, or "x y w h" for an area
        bool operator==(const Call&) const = default;
    };

    void create(rt::WebViewId id) override;
    void show(rt::WebViewId id) override;
    void setArea(rt::WebViewId id, rt::Rect stageArea) override;
    void load(rt::WebViewId id, std::string_view url) override;
    void dispose(rt::WebViewId id) override;
    void openExternal(std::string_view url) override;

    const std::vector<Call>& calls() const { return calls_; }

private:
    std::vector<Call> calls_;
};

}  // namespace headless
