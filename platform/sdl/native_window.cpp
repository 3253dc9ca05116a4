/*
 * Asks SDL which window system holds the window and passes on its X11 id.
 */
#include "platform/sdl/native_window.h"

#include <SDL_syswm.h>

namespace sdl {

std::optional<unsigned long> x11WindowId(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout, so it must be set before the query.
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        return static_cast<unsigned long>(info.info.x11.window);
#else
    (void)window;
#endif
    return std::nullopt;
}

}  // namespace sdl
