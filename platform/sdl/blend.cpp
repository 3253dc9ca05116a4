#include "platform/sdl/blend.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace sdl {

namespace {

// x * y / 255 for bytes, rounded as SDL's blitters do near enough.
inline Uint32 mul255(Uint32 x, Uint32 y) {
    const Uint32 t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

}  // namespace

bool canBlendOnto(const SDL_Surface& t) {
    return t.format && t.format->BytesPerPixel == 4 && t.format->Rmask == 0x00FF0000u &&
           t.format->Gmask == 0x0000FF00u && t.format->Bmask == 0x000000FFu && !SDL_MUSTLOCK(&t);
}

void blendOnto(SDL_Surface& target, const void* src, int pitch, int width, int height, int x, int y, SDL_Color mod,
               SDL_BlendMode mode) {
    const SDL_Rect clip = target.clip_rect;
    const int x0 = std::max(x, clip.x), y0 = std::max(y, clip.y);
    const int x1 = std::min(x + width, clip.x + clip.w), y1 = std::min(y + height, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) return;
    // Without an alpha channel the target counts as opaque.
    const bool keepsAlpha = target.format->Amask != 0;
    const Uint32 mr = mod.r, mg = mod.g, mb = mod.b, ma = mod.a;
    const bool plain = mr == 255 && mg == 255 && mb == 255;
    for (int row = y0; row < y1; ++row) {
        const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src) +
                                                        std::ptrdiff_t(row - y) * pitch) + (x0 - x);
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) + std::ptrdiff_t(row) * target.pitch) + x0;
        const int n = x1 - x0;
        if (mode == SDL_BLENDMODE_NONE && plain && ma == 255) {
            std::memcpy(d, s, std::size_t(n) * 4);
            continue;
        }
        for (int i = 0; i < n; ++i) {
            Uint32 p = s[i];
            Uint32 a = p >> 24;
            if (a == 0 && mode == SDL_BLENDMODE_BLEND) continue;  // most of a turned drawing's box
            if (ma != 255) a = mul255(a, ma);
            if (!plain)
                p = mul255((p >> 16) & 0xFF, mr) << 16 | mul255((p >> 8) & 0xFF, mg) << 8 | mul255(p & 0xFF, mb);
            if (mode == SDL_BLENDMODE_NONE) {
                d[i] = a << 24 | (p & 0x00FFFFFFu);
                continue;
            }
            if (a == 0) continue;
            if (a == 255) {
                d[i] = 0xFF000000u | p;
                continue;
            }
            // Two channels a word: (red, blue) and (alpha, green), the source's
            // alpha lane at 255 so that the result's alpha is a + da (1 - a).
            const Uint32 q = keepsAlpha ? d[i] : d[i] | 0xFF000000u, k = 255 - a;
            Uint32 rb = (p & 0x00FF00FFu) * a + (q & 0x00FF00FFu) * k + 0x00800080u;
            Uint32 ag = (((p >> 8) & 0x000000FFu) | 0x00FF0000u) * a + ((q >> 8) & 0x00FF00FFu) * k + 0x00800080u;
            rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
            ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
            d[i] = rb | ag;
        }
    }
}

}  // namespace sdl
