#include "platform/sdl/focus_ring.h"

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {

// Far above the texture cache's serials, so that no drawing is taken for the ring.
constexpr std::uint64_t kSerialBase = std::uint64_t(1) << 62;

constexpr Uint32 kInk = 0x4a3226, kYellow = 0xf7b733;

// Distance from a point to the outline of a rounded rectangle (negative inside).
double roundedDistance(double x, double y, double halfW, double halfH, double radius) {
    const double qx = std::abs(x) - (halfW - radius), qy = std::abs(y) - (halfH - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

}  // namespace

void FocusRing::make(int width, int height) {
    width_ = width;
    height_ = height;
    serial_ = kSerialBase + ++made_;
    pixels_.assign(std::size_t(width) * std::size_t(height), 0);
    // The band runs from the box's edge (kMargin in) to the raster's edge: the
    // yellow in the middle, ink on both sides, each edge smoothed over a pixel.
    const double halfW = width / 2.0, halfH = height / 2.0, radius = std::min({12.0, halfW, halfH});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double d = -roundedDistance(x + 0.5 - halfW, y + 0.5 - halfH, halfW, halfH, radius);  // depth inside
            if (d <= 0 || d >= kMargin + 1) continue;
            const double alpha = std::clamp(std::min(d, kMargin + 1 - d), 0.0, 1.0);
            const bool ink = d < 1.75 || d > kMargin - 0.75;
            const Uint32 rgb = ink ? kInk : kYellow;
            pixels_[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                Uint32(std::lround(alpha * 255)) << 24 | rgb;
        }
    coverage_ = coverageOf(pixels_.data(), width * 4, width, height);
}

Sprite FocusRing::around(const SDL_Rect& box) {
    const int w = std::max(box.w, 1) + 2 * kMargin, h = std::max(box.h, 1) + 2 * kMargin;
    if (w != width_ || h != height_) make(w, h);
    Sprite s;
    s.pixels = pixels_.data();
    s.pitch = width_ * 4;
    s.width = width_;
    s.height = height_;
    s.x = box.x - kMargin;
    s.y = box.y - kMargin;
    s.coverage = &coverage_;
    s.serial = serial_;
    return s;
}

}  // namespace sdl
