#pragma once
// A page of the publisher's site shown over the whole screen in the runtime's web
// view, opened by the frame action of its one-frame scene of the story timeline.
// It stays only on its own address: any other address the reader's click led to
// goes to the device's browser, within the handoff's limits (browser_handoff.h),
// and the page reloads its own, as it does for a move the page made by itself;
// the exit address, the Back key, or a press on the offline message after a
// load error return to the cover's main page.
//
// The credits and more-apps pages are two of these; their fields and handlers go
// by these names:
//
//   role               credits page             more-apps page
//   own address        link_pagina_URL          link_pagina_URLMoreApps
//   exit address       link_bottone_exit        link_bottone_exitMoreApps
//   web view           webView                  webViewMoreApps
//   offset             x_Stage2                 x_Stage
//   location handler   onLocationChange         onLocationChangeMoreApps
//   load error         WebViewErrorCredits      webViewMoreErrorCredits
//   offline press      torna_home2              torna_home1
//   Back key           onKeyDownCredits         onKeyDownMoreApps
#include <string>
#include <string_view>

#include "runtime/events.h"
#include "runtime/webview.h"
#include "shell/browser_handoff.h"

namespace rt {
class Clip;
}

namespace book {

struct StoryGlobals;

struct WebPageNames {
    std::string_view onLocationChange;
    std::string_view onError;
    std::string_view tornaHome;
    std::string_view onKeyDown;
};

inline constexpr WebPageNames kCreditsPage{"onLocationChange", "WebViewErrorCredits", "torna_home2",
                                           "onKeyDownCredits"};
inline constexpr WebPageNames kMoreAppsPage{"onLocationChangeMoreApps", "webViewMoreErrorCredits", "torna_home1",
                                            "onKeyDownMoreApps"};

class WebPage {
public:
    // `handoff` outlives the page; the story timeline's pages share one.
    WebPage(WebPageNames names, BrowserHandoff& handoff) : names_(names), handoff_(handoff) {}

    // The scene's frame action: `story` is the story timeline that owns the handlers.
    // A page still open is closed first.
    void open(rt::Clip& story, const StoryGlobals& g, const std::string& ownAddress);
    // The story timeline entered another scene without the page's own ways out
    // (an authoring jump): the page goes as if left by the Back key, so that no
    // web view, Back key handler or 60 frames a second outlive its scene.
    void close();

    const std::string& pageAddress() const { return link_pagina_URL; }
    double offset() const { return x_Stage; }

private:
    void onLocationChange(rt::Event& e);
    void onError(rt::Event& e);
    void tornaHome(rt::Event& e);
    void onKeyDown(rt::Event& e);

    void removeKeyHandler();  // also marks the page as left
    void discardView();
    void backToCover();

    WebPageNames names_;
    BrowserHandoff& handoff_;
    rt::Clip* story_ = nullptr;  // set by open(); the story timeline outlives every page
    std::string link_pagina_URL;
    std::string link_bottone_exit;
    rt::WebViewId webView = 0;  // 0: none shown
    bool open_ = false;  // from open() until a way out is taken
    double x_Stage = 0;
};

}  // namespace book
