#pragma once
// Blending a drawing's pixels straight onto the window's surface, for where the
// processor draws: the same sums as SDL's software renderer ("blend": colour by
// the source's alpha, alpha added over; "none": copied; "add": colour by the
// source's alpha added, alpha kept), with the colour and alpha modulation folded
// in, but in one tight pass per row instead of SDL's general blitter.
//
// A raster's coverage (which runs of each row are clear, opaque or in between)
// lets a blend skip the clear runs and copy the opaque ones whole: a layered
// backdrop is mostly one or the other.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace sdl {

struct Coverage {
    struct Run {
        std::uint16_t start = 0, length = 0;  // pixels into the row
        bool opaque = false;                  // every pixel's alpha 255; else some in between
    };
    std::vector<std::uint32_t> rowStart;  // height + 1 offsets into runs
    std::vector<Run> runs;                // the rows' runs that are not clear, left to right
    // For each row, the first row of the band it is in: rows of one band have the
    // same runs, so what lies over what is worked out once a band (compositor.h).
    std::vector<std::uint32_t> band;
};

// The coverage of ARGB8888 pixels, `pitch` bytes a row (rows up to 65535 pixels wide).
Coverage coverageOf(const void* pixels, int pitch, int width, int height);

// One raster (ARGB8888, straight alpha) placed on whole pixels of a target.
struct Sprite {
    const void* pixels = nullptr;
    int pitch = 0;  // bytes a row
    int width = 0, height = 0;
    int x = 0, y = 0;  // its top-left on the target
    SDL_Color mod{255, 255, 255, 255};
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;  // SDL_BLENDMODE_BLEND, _NONE or _ADD
    const Coverage* coverage = nullptr;        // when known
    bool opaque = false;                       // every pixel's alpha 255
    std::uint64_t serial = 0;                  // the same serial, the same pixels (0: unknown)

    SDL_Rect rect() const { return {x, y, width, height}; }
    // Whether it leaves nothing of what lies beneath showing where it lies.
    bool hides() const {
        return mode == SDL_BLENDMODE_NONE || (mode == SDL_BLENDMODE_BLEND && opaque && mod.a == 255);
    }
    // The same picture in the same place: what a frame compares with the last one.
    bool sameAs(const Sprite& o) const {
        return serial != 0 && serial == o.serial && x == o.x && y == o.y && width == o.width && height == o.height &&
               mode == o.mode && mod.r == o.mod.r && mod.g == o.mod.g && mod.b == o.mod.b && mod.a == o.mod.a;
    }
};

// Whether blendOnto can write to `target` (32-bit RGB in SDL's 0xAARRGGBB order).
bool canBlendOnto(const SDL_Surface& target);

// `n` pixels of one of a sprite's rows (from `src`) onto `dst`; `opaque`: every
// one of them has alpha 255 (then a plain blend is a copy).
void blendRun(Uint32* dst, const Uint32* src, int n, const Sprite& s, bool opaque, bool keepsAlpha);

// `sprite` onto `target`, only within `within` (itself within the target).
void blendSprite(SDL_Surface& target, const Sprite& sprite, const SDL_Rect& within);

// `src` (ARGB8888 pixels, straight alpha, `pitch` bytes a row) with its top-left
// at (x, y) of `target`, within the target's clip rectangle. `mode` is
// SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE (then the modulated colour and alpha
// replace what was there) or SDL_BLENDMODE_ADD.
void blendOnto(SDL_Surface& target, const void* src, int pitch, int width, int height, int x, int y, SDL_Color mod,
               SDL_BlendMode mode);

}  // namespace sdl
