#pragma once
// Text for the debug views (overlay, placeholder labels), drawn with the 8 x 8
// character set of SDL's test library. ASCII only; debug use only.
// The library caches one texture per character for the renderer it first drew
// on: one DebugText (one renderer) at a time, destroyed before its renderer.
#include <SDL.h>

#include <string_view>

namespace sdl {

class DebugText {
public:
    explicit DebugText(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~DebugText();
    DebugText(const DebugText&) = delete;
    DebugText& operator=(const DebugText&) = delete;

    static constexpr int kGlyph = 8;  // pixels per character at scale 1

    // Draws `text` with its top-left corner at (x, y) output pixels, each glyph
    // `scale` times its size, on a dark backing so it reads over any artwork.
    void draw(int x, int y, std::string_view text, SDL_Color color, int scale = 1);

private:
    SDL_Renderer* renderer_;
    bool used_ = false;
};

}  // namespace sdl
