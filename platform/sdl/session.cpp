#include "platform/sdl/session.h"

#include <SDL.h>
#include <SDL_image.h>

namespace sdl {

Session::Session() {
    // Touches arrive as finger events; SDL's mouse copies of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A click that also focuses the window is still a tap for a child.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = SDL_GetError();
        return;
    }
    // Audio is optional: the sound backend runs silently without a device.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "no audio: %s", SDL_GetError());
    IMG_Init(IMG_INIT_PNG);
    ok_ = true;
}

Session::~Session() {
    IMG_Quit();
    SDL_Quit();
}

}  // namespace sdl
