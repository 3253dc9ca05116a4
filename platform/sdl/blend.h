#pragma once
// Blending a drawing's pixels straight onto the window's surface, for where the
// processor draws: the same sums as SDL's software renderer ("blend": colour by
// the source's alpha, alpha added over; "none": copied), with the colour and
// alpha modulation folded in, but in one tight pass per row instead of SDL's
// general blitter, and skipping what is clear.
#include <SDL.h>

namespace sdl {

// Whether blendOnto can write to `target` (32-bit RGB in SDL's 0xAARRGGBB order).
bool canBlendOnto(const SDL_Surface& target);

// `src` (ARGB8888 pixels, straight alpha, `pitch` bytes a row) with its top-left
// at (x, y) of `target`, within the target's clip rectangle. `mode` is
// SDL_BLENDMODE_BLEND or SDL_BLENDMODE_NONE (then the modulated colour and alpha
// replace what was there).
void blendOnto(SDL_Surface& target, const void* src, int pitch, int width, int height, int x, int y, SDL_Color mod,
               SDL_BlendMode mode);

}  // namespace sdl
