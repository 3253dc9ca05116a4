#pragma once
// The ring drawn around what the keyboard's focus is on (keyboard_focus.h): a
// rounded rectangle, a band of the book's button yellow between two thin ink
// lines, so that it reads over sky, grass and the cats alike. It is a raster
// like a drawing's, laid down last, so that a frame where it stands still costs
// nothing more where the processor composes (compositor.h).
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/blend.h"

namespace sdl {

class FocusRing {
public:
    // Pixels from the box's edge outwards that the ring takes.
    static constexpr int kMargin = 6;

    // The ring around `box` (output pixels), as a sprite to lay over the frame;
    // its raster is made again only when the box's size changes.
    Sprite around(const SDL_Rect& box);
    // The raster of the last sprite, for renderers that copy textures (ARGB8888).
    const std::vector<Uint32>& pixels() const { return pixels_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::uint64_t serial() const { return serial_; }

private:
    void make(int width, int height);

    std::vector<Uint32> pixels_;
    Coverage coverage_;
    int width_ = 0, height_ = 0;
    std::uint64_t serial_ = 0;
    std::uint64_t made_ = 0;
};

}  // namespace sdl
