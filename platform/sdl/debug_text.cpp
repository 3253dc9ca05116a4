/*
 * Draws one line of debug text on a translucent black box with SDL's test font, then puts the
 * renderer's draw colour and scale back.
 */
#include "platform/sdl/debug_text.h"

#include <SDL_test_font.h>

#include <string>

namespace sdl {

DebugText::~DebugText() {
    if (used_) SDLTest_CleanupTextDrawing();
}

void DebugText::draw(int x, int y, std::string_view text, SDL_Color color, int scale) {
    if (!renderer_ || text.empty()) return;
    scale = scale < 1 ? 1 : scale;
    std::string line;
    line.reserve(text.size());
    // One '?' stands for each byte outside 32 to 126, so a two-byte UTF-8 letter shows as two.
    for (char c : text) line += (c >= 32 && c < 127) ? c : '?';
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);

    const SDL_Rect back{x - scale, y - scale, int(line.size()) * kGlyph * scale + 2 * scale, kGlyph * scale + 2 * scale};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 170);
    SDL_RenderFillRect(renderer_, &back);
    SDL_RenderSetScale(renderer_, float(scale), float(scale));
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    // The render scale multiplies positions too, hence the division: at scale 2, x = 10 is passed
    // as 5.
    SDLTest_DrawString(renderer_, x / scale, y / scale, line.c_str());
    used_ = true;

    SDL_RenderSetScale(renderer_, sx, sy);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
}

}  // namespace sdl
