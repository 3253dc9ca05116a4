#include "platform/sdl/web.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "runtime/stage.h"

extern char** environ;

namespace sdl {

DesktopWeb::~DesktopWeb() { reap(); }

void DesktopWeb::load(rt::WebViewId, std::string_view url) {
    if (!told_) {
        std::fprintf(stderr, "storybook: no embedded web view on this desktop; %.*s shows as offline\n",
                     static_cast<int>(url.size()), url.data());
        told_ = true;
    }
    if (stage_) stage_->queueWebError("io");
}

void DesktopWeb::openExternal(std::string_view url) {
    reap();
    if (!rt::isWebAddress(url)) return;
    std::string program = opener_, address(url);
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        std::fprintf(stderr, "storybook: cannot start %s: %s\n", program.c_str(), std::strerror(rc));
        return;
    }
    children_.push_back(pid);
}

void DesktopWeb::reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

std::size_t DesktopWeb::running() {
    reap();
    return children_.size();
}

}  // namespace sdl
