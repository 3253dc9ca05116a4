#pragma once
// The window system's own handle of an SDL window, for a helper program that
// places a window of its own over it. Kept apart: the window system's headers
// define names (None, Status, Bool) that no other unit should see.
#include <SDL.h>

#include <optional>

namespace sdl {

// The X11 window id, or nothing when the window is not an X11 one (Wayland).
std::optional<unsigned long> x11WindowId(SDL_Window* window);

}  // namespace sdl
