/*
 * Applies blur, glow and drop shadow to a picture in place and works out how far they spread
 * beyond it. applyFilters runs the list in order, each filter working on the result of the one
 * before; other kinds are passed over. Glow and drop shadow share one path: the picture's alpha is
 * shifted, blurred, tinted and laid under the picture. filterReach repeats the parameter positions
 * and defaults used for drawing, so a change to one must be made in the other. Colours are taken
 * as already multiplied by alpha.
 */
#include "platform/sdl/filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sdl {

namespace {

double param(const rt::Filter& f, std::size_t i, double fallback) {
    // A parameter that is missing, infinite or not a number takes the fallback.
    return i < f.params.size() && std::isfinite(f.params[i]) ? f.params[i] : fallback;
}

// Half the box width in pixels; the box is 2r + 1 wide.
int radiusOf(double blur, double pixelsPerUnit) {
    // A blur of 4 units at 2 pixels per unit gives r = 4, a box of 9 pixels. Negative blurs count
    // as none.
    const double r = std::max(0.0, blur) * pixelsPerUnit / 2;
    return static_cast<int>(std::min(std::lround(r), 512L));
}

struct Shadow {
    std::uint8_t r = 0, g = 0, b = 0;
    double alpha = 1, strength = 1;
    int radiusX = 0, radiusY = 0;
    int dx = 0, dy = 0;  // pixels
};

// One pass over a line of `n` pixels `stride` bytes apart.
void blurLine(std::uint8_t* p, int n, std::size_t stride, int r, std::vector<std::uint32_t>& tmp) {
    // Results wait in tmp because the window still has to subtract original pixels it has already
    // passed.
    tmp.assign(std::size_t(n) * 4, 0);
    std::uint32_t sum[4] = {0, 0, 0, 0};
    const std::uint32_t box = std::uint32_t(2 * r + 1);
    // The window [i - r, i + r], pixels outside the line count as transparent.
    for (int i = 0; i < std::min(r, n); ++i)
        for (int c = 0; c < 4; ++c) sum[c] += p[std::size_t(i) * stride + std::size_t(c)];
    // The sums begin with pixels 0 to r - 1; each step adds the pixel entering and drops the one
    // leaving, so the cost per pixel does not grow with r. With r = 1, pixel 0 becomes (p0 + p1) /
    // 3.
    for (int i = 0; i < n; ++i) {
        const int in = i + r, out = i - r - 1;
        for (int c = 0; c < 4; ++c) {
            if (in < n) sum[c] += p[std::size_t(in) * stride + std::size_t(c)];
            if (out >= 0) sum[c] -= p[std::size_t(out) * stride + std::size_t(c)];
            tmp[std::size_t(i) * 4 + std::size_t(c)] = (sum[c] + box / 2) / box;
        }
    }
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 4; ++c) p[std::size_t(i) * stride + std::size_t(c)] = static_cast<std::uint8_t>(tmp[std::size_t(i) * 4 + std::size_t(c)]);
}

void addUnder(Image& image, const Shadow& s) {
    Image shade;
    shade.width = image.width;
    shade.height = image.height;
    shade.rgba.assign(image.rgba.size(), 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const int sx = x - s.dx, sy = y - s.dy;
            if (sx < 0 || sy < 0 || sx >= image.width || sy >= image.height) continue;
            // Only alpha is copied, since the colour comes from the shadow itself. Pixels whose
            // source lies outside the picture stay transparent.
            shade.at(x, y)[3] = image.at(sx, sy)[3];
        }
    boxBlur(shade, s.radiusX, s.radiusY);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* px = image.at(x, y);
            // Strength is applied and capped before alpha: a blurred coverage of 0.4 at strength 2
            // and alpha 0.5 gives 0.8, then 0.4.
            const double a = std::min(1.0, shade.at(x, y)[3] / 255.0 * s.strength) * s.alpha;
            const double under = a * (1 - px[3] / 255.0);  // what shows through the picture
            px[0] = static_cast<std::uint8_t>(std::lround(px[0] + s.r * under));
            px[1] = static_cast<std::uint8_t>(std::lround(px[1] + s.g * under));
            px[2] = static_cast<std::uint8_t>(std::lround(px[2] + s.b * under));
            // This cannot pass 255, because the shadow adds at most what the picture's own alpha
            // leaves free.
            px[3] = static_cast<std::uint8_t>(std::lround(px[3] + 255 * under));
        }
}

Shadow shadowOf(const rt::Filter& f, std::size_t first, double colour, double blur, double strength,
                double pixelsPerUnit) {
    Shadow s;
    // Clamped before the cast, as converting a negative or too large double to an unsigned integer
    // is undefined.
    const auto rgb = static_cast<std::uint32_t>(std::clamp(param(f, first, colour), 0.0, double(0xFFFFFF)));
    s.r = static_cast<std::uint8_t>(rgb >> 16);
    s.g = static_cast<std::uint8_t>(rgb >> 8);
    s.b = static_cast<std::uint8_t>(rgb);
    s.alpha = std::clamp(param(f, first + 1, 1), 0.0, 1.0);
    // From `first` on come colour, alpha, the two blurs and strength. A missing vertical blur
    // takes the horizontal one.
    const double bx = param(f, first + 2, blur);
    s.radiusX = radiusOf(bx, pixelsPerUnit);
    s.radiusY = radiusOf(param(f, first + 3, bx), pixelsPerUnit);
    s.strength = std::clamp(param(f, first + 4, strength), 0.0, 255.0);
    return s;
}

}  // namespace

void boxBlur(Image& image, int radiusX, int radiusY) {
    std::vector<std::uint32_t> tmp;
    // Three box passes come close to a Gaussian blur. Each spreads the picture by its radius,
    // hence the factor 3 in filterReach.
    for (int pass = 0; pass < 3; ++pass) {
        if (radiusX > 0)
            for (int y = 0; y < image.height; ++y) blurLine(image.at(0, y), image.width, 4, radiusX, tmp);
        if (radiusY > 0)
            for (int x = 0; x < image.width; ++x)
                blurLine(image.at(x, 0), image.height, std::size_t(image.width) * 4, radiusY, tmp);
    }
}

int filterReach(const rt::FilterList& filters, double ppu) {
    int reach = 0;
    for (const rt::Filter& f : filters) {
        if (f.kind == "blur") {
            const double bx = param(f, 0, 4);
            reach += 3 * std::max(radiusOf(bx, ppu), radiusOf(param(f, 1, bx), ppu));
        } else if (f.kind == "glow") {
            const double bx = param(f, 2, 6);
            reach += 3 * std::max(radiusOf(bx, ppu), radiusOf(param(f, 3, bx), ppu));
        } else if (f.kind == "drop_shadow") {
            const double bx = param(f, 4, 4);
            // With the defaults at 2 pixels per unit, the radius is 4 and the distance 8, so the
            // reach is 3 * 4 + 8 = 20. Reaches add up because each filter spreads the one before.
            reach += 3 * std::max(radiusOf(bx, ppu), radiusOf(param(f, 5, bx), ppu)) +
                     static_cast<int>(std::ceil(std::abs(param(f, 0, 4)) * ppu));
        }
    }
    return std::min(reach, 4096);
}

void applyFilters(Image& image, const rt::FilterList& filters, double ppu) {
    for (const rt::Filter& f : filters) {
        if (f.kind == "blur") {
            const double bx = param(f, 0, 4);
            boxBlur(image, radiusOf(bx, ppu), radiusOf(param(f, 1, bx), ppu));
        } else if (f.kind == "glow") {
            addUnder(image, shadowOf(f, 0, 0xFF0000, 6, 2, ppu));
        } else if (f.kind == "drop_shadow") {
            Shadow s = shadowOf(f, 2, 0x000000, 4, 1, ppu);
            // The angle is in degrees, and y grows downwards: distance 4 at 45 degrees and 2
            // pixels per unit moves the shadow 6 pixels right and 6 down.
            const double distance = param(f, 0, 4) * ppu, angle = param(f, 1, 45) * std::numbers::pi / 180;
            s.dx = static_cast<int>(std::lround(distance * std::cos(angle)));
            s.dy = static_cast<int>(std::lround(distance * std::sin(angle)));
            addUnder(image, s);
        }
    }
}

}  // namespace sdl
