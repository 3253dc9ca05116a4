#pragma once
// Web pages on the desktop. A page is shown by `storybook-web`, a helper on
// WebKitGTK (platform/webkit/), started for each page without a shell and
// ended when the page closes or the book does. It asks before every move of
// the page (protocol.h there) and the answer is what the book made of the
// move: one the book followed by loading its own address again (another
// address went to the device's browser) or by closing the page (the exit
// address) is denied, so it never loads in the view; one it left be (the
// page's own address) is allowed. Each move says whether the reader's click on
// the page made it; the book hands only those on to the device's browser.
//
// A helper that cannot be started, ends, or falls silent (nothing from it
// within a few seconds) is a load error of kind "other": the book shows its
// offline message rather than wait. Without a helper (a build without
// WebKitGTK) every load is answered at once with an "io" error, as if offline.
//
// Where SDL's window is an X11 one the page's window is undecorated, over the
// screen area the book gives it (stage units, mapped as the stage is), and
// follows the book's window as it moves or is resized; elsewhere (Wayland) it
// is a normal window of that size that the window system places.
//
// Addresses for the device's browser go to `xdg-open` (or another opener),
// started directly with the address as its one argument, never through a
// shell, and only for http and https.
//
// SDL_OpenURL is not used for that: SDL 2 forks the whole process (the audio
// and rasterizing threads running), calls unsetenv in the child, which is not
// safe after a fork in a threaded process, and waits for that child on the
// calling thread, so a child stuck on a lock taken at the fork would freeze the
// book. posix_spawn starts the opener at once and it is reaped later, unwaited.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <functional>

#include "platform/sdl/helper_process.h"
#include "platform/sdl/window.h"
#include "platform/webkit/protocol.h"
#include "runtime/webview.h"

namespace rt {
class Stage;
}

namespace sdl {

struct WebHelperOptions {
    std::string program;  // the helper's path; empty: no web view, every page offline
    // From its start to its first word: a web engine's first start on a slow or
    // busy machine (a cold disk, every core taken) has been seen to need more than 5 s.
    std::chrono::milliseconds startup{15000};
    std::chrono::milliseconds silence{5000};  // the longest it may then say nothing
};

class DesktopWeb final : public rt::WebBackend {
public:
    explicit DesktopWeb(std::string opener = "xdg-open", WebHelperOptions helper = {});
    ~DesktopWeb() override;  // ends the helper: closing the book closes the page
    DesktopWeb(const DesktopWeb&) = delete;
    DesktopWeb& operator=(const DesktopWeb&) = delete;

    // The stage that hears about the page. The helper is read once a frame, by
    // a tick handler on it; the backend must outlive the stage.
    void attach(rt::Stage* stage);
    // The book's window, where the page goes over, and where the stage lies in
    // it (null: none, or gone).
    void setWindow(SDL_Window* window, std::function<ScreenMapping()> stageMapping) {
        window_ = window;
        stageMapping_ = std::move(stageMapping);
    }

    // One page at a time: a view created while another is open replaces it.
    void create(rt::WebViewId id) override;
    void show(rt::WebViewId id) override;
    void setArea(rt::WebViewId id, rt::Rect stageArea) override;
    void load(rt::WebViewId id, std::string_view url) override;
    void dispose(rt::WebViewId id) override;
    void openExternal(std::string_view url) override;

    // Reads what the helper said, watches its time and keeps its window over
    // the book's: the tick handler's work.
    void poll();
    // Whether a helper is up, or about to start, for the current page.
    bool showing() const { return (wanted_ || (helper_ && helper_->ok())) && !failed_; }
    // Programs started and not yet finished: openers, and helpers being ended.
    std::size_t running() { return children_.reap(); }

private:
    using Clock = std::chrono::steady_clock;

    void start();
    void heard(const std::string& line);
    void ask(std::uint64_t question, std::string url, rt::PageMove move);
    void say(std::string_view word, std::string_view rest = {});
    void fail(const std::string& why);
    void endHelper();
    void place();

    std::string opener_;
    WebHelperOptions options_;
    rt::Stage* stage_ = nullptr;
    SDL_Window* window_ = nullptr;
    std::function<ScreenMapping()> stageMapping_;
    Children children_;
    bool toldOffline_ = false;

    // The current page's helper, and what it is told before it starts.
    bool wanted_ = false;
    std::vector<std::string> pending_;
    std::unique_ptr<HelperProcess> helper_;
    rt::WebViewId view_ = 0;
    std::uint64_t generation_ = 0;  // one per helper, so that late answers find theirs gone
    Clock::time_point started_{}, heard_{};
    bool ready_ = false;
    bool failed_ = false;  // an error is on its way to the book
    std::optional<std::uint64_t> asking_;  // the question the book is hearing now
    std::optional<rt::Rect> area_;  // stage units
    std::optional<webproto::Area> placed_;  // screen pixels, as last sent
};

}  // namespace sdl
