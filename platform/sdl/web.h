#pragma once
// Web pages on the desktop. There is no embedded web view: the browser engines
// Debian packages for embedding each outweigh the whole player many times over and
// bring a toolkit whose main loop would have to run beside SDL's, for two pages of
// the publisher's. So every load is answered at once with a load error of kind
// "io", which the book shows as its offline message. Addresses for the device's browser go to `xdg-open` (or
// another opener), started directly with the address as its one argument, never
// through a shell, and only for http and https.
//
// SDL_OpenURL is not used for this: SDL 2 forks the whole process (the audio
// and rasterizing threads running), calls unsetenv in the child, which is not
// safe after a fork in a threaded process, and waits for that child on the
// calling thread, so a child stuck on a lock taken at the fork would freeze the
// book. posix_spawn starts the opener at once and it is reaped later, unwaited.
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "runtime/webview.h"

namespace rt {
class Stage;
}

namespace sdl {

class DesktopWeb final : public rt::WebBackend {
public:
    explicit DesktopWeb(std::string opener = "xdg-open") : opener_(std::move(opener)) {}
    ~DesktopWeb() override;
    DesktopWeb(const DesktopWeb&) = delete;
    DesktopWeb& operator=(const DesktopWeb&) = delete;

    // The stage that hears about load errors; the backend exists before the stage.
    void attach(rt::Stage* stage) { stage_ = stage; }

    void create(rt::WebViewId) override {}
    void show(rt::WebViewId) override {}
    void setArea(rt::WebViewId, rt::Rect) override {}
    void load(rt::WebViewId id, std::string_view url) override;
    void dispose(rt::WebViewId) override {}
    void openExternal(std::string_view url) override;

    // Openers started and not yet finished.
    std::size_t running();

private:
    void reap();

    std::string opener_;
    rt::Stage* stage_ = nullptr;
    bool told_ = false;
    std::vector<pid_t> children_;
};

}  // namespace sdl
