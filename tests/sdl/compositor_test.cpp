/*
 * Checks that redrawing only the changed parts of a frame leaves the same pixels as drawing it
 * whole. Raster makes a pixel buffer with its coverage and hands out sprites that point into it.
 * The first test passes those through begin(), add() in paint order and finish(), then compares
 * the screen with reference(), which blends the same list over black. The others ask changes() for
 * the rectangles between two lists, or look at what finish() returns. Sprites borrow their pixels,
 * so a Raster must outlive the sprites made from it.
 */
#include "platform/sdl/compositor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// This format has no alpha: the top byte of a pixel carries no colour, which is why differences()
// masks it off.
SurfacePtr target(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888), &SDL_FreeSurface);
}

// A raster with clear, opaque and half-transparent stripes, and its coverage.
struct Raster {
    int width, height;
    std::vector<Uint32> pixels;
    sdl::Coverage coverage;
    // True only for pattern 0, whose alpha is 0xFF at every pixel.
    bool opaque;

    Raster(int w, int h, Uint32 colour, int pattern) : width(w), height(h), pixels(std::size_t(w) * h), opaque(pattern == 0) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Uint32 alpha = 0xFF;
                // On row 0, x = 0 is clear (0 % 3 == 0), x = 3 is opaque, and x = 4 is half
                // transparent because 4 % 4 == 0.
                if (pattern == 1) alpha = (x / 3 + y) % 3 == 0 ? 0 : ((x + y) % 4 == 0 ? 0x80 : 0xFF);
                if (pattern == 2) alpha = x < w / 2 ? 0x40 : 0;
                if (pattern == 3) {  // hills: bands of rows alike, of uneven heights
                    // The bands are 5, 1, 11 and 13 rows high, then the rest. Each shifts the edge
                    // 9 pixels right: band 2 is clear below x = 21, half transparent from 21 to 28
                    // and opaque from 29.
                    const int band = y < 5 ? 0 : y < 6 ? 1 : y < 17 ? 2 : y < 30 ? 3 : 4;
                    alpha = x < 9 * band + 3 ? 0 : x < 9 * band + 11 ? 0x80 : 0xFF;
                }
                // The colour is stored unscaled by alpha, so clear pixels keep their colour bits
                // too.
                pixels[std::size_t(y) * w + x] = alpha << 24 | (colour & 0xFFFFFF);
            }
        coverage = sdl::coverageOf(pixels.data(), w * 4, w, h);
    }
    // The serial stands for the picture: a caller who wants the same place to count as changed
    // passes a new one.
    sdl::Sprite at(int x, int y, std::uint64_t serial, SDL_Color mod = {255, 255, 255, 255},
                   SDL_BlendMode mode = SDL_BLENDMODE_BLEND) const {
        return {.pixels = pixels.data(), .pitch = width * 4, .width = width, .height = height, .x = x, .y = y,
                .mod = mod, .mode = mode, .coverage = &coverage, .opaque = opaque, .serial = serial};
    }
};

// What the frame must look like: every sprite blended in order over black, whole.
SurfacePtr reference(const std::vector<sdl::Sprite>& sprites, int w, int h) {
    SurfacePtr s = target(w, h);
    SDL_FillRect(s.get(), nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    // Taken by value, so dropping the coverage leaves the caller's list as it was.
    for (sdl::Sprite p : sprites) {
        p.coverage = nullptr;  // the plain per-pixel path
        sdl::blendSprite(*s, p, {0, 0, w, h});
    }
    return s;
}

// Counts the pixels whose colour differs. It walks the size of a, so b must be at least as large;
// each surface is stepped by its own pitch, given in bytes.
int differences(const SDL_Surface& a, const SDL_Surface& b) {
    int n = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const Uint32 p = static_cast<const Uint32*>(a.pixels)[y * (a.pitch / 4) + x] & 0xFFFFFF;
            const Uint32 q = static_cast<const Uint32*>(b.pixels)[y * (b.pitch / 4) + x] & 0xFFFFFF;
            n += p != q;
        }
    return n;
}

TEST(Compositor, FramesComposedFromTheirChangesMatchFramesDrawnWhole) {
    constexpr int kW = 160, kH = 120;
    const Raster backdrop(200, 120, 0x336699, 0), stripes(40, 30, 0xCC2200, 1), haze(60, 50, 0xFFFFFF, 2),
        block(30, 30, 0x00AA00, 0), hills(220, 45, 0x77AA33, 3);
    SurfacePtr screen = target(kW, kH);
    sdl::Compositor compositor;
    // A fixed seed gives the same run each time, so a failing frame number can be reproduced.
    std::mt19937 random(7);
    // Indexed as backdrop, stripes, haze, block, hills; the backdrop is always placed at row 0.
    int x[5] = {-20, 10, 50, 100, -30}, y[5] = {0, 20, 40, 60, 70};
    std::uint64_t blockSerial = 10;
    for (int frame = 0; frame < 120; ++frame) {
        // Layers creep at different speeds, one figure comes and goes, fades,
        // changes its picture (a new serial) or is drawn adding.
        const int which = int(random() % 5);
        // A step is -2 to 2 across and -1 to 1 down, so some frames move nothing.
        x[which] += int(random() % 5) - 2;
        y[which] += int(random() % 3) - 1;
        if (random() % 7 == 0) ++blockSerial;
        std::vector<sdl::Sprite> sprites{backdrop.at(x[0], 0, 1), hills.at(x[4], y[4], 4), stripes.at(x[1], y[1], 2)};
        // Shown for six frames in every nine, and at alpha 128 on each fourth frame, so both its
        // coming and its fading must be repainted.
        if (frame % 9 < 6) sprites.push_back(block.at(x[3], y[3], blockSerial, {255, 255, 255, Uint8(frame % 4 ? 255 : 128)}));
        sprites.push_back(haze.at(x[2], y[2], 3, {255, 255, 255, 255}, frame % 5 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_ADD));
        if (frame % 11 == 0) sprites.push_back(block.at(70, 70, 99, {255, 128, 0, 255}, SDL_BLENDMODE_NONE));
        // Frame 0 meets this and the other periodic conditions at once: haze adding, the extra
        // block, no backdrop.
        if (frame % 13 == 0) sprites.erase(sprites.begin());  // the backdrop gone: black shows
        compositor.begin();
        for (const sdl::Sprite& s : sprites) compositor.add(s);
        // The same screen is kept through the run, so an area wrongly left out of the changes
        // still holds old pixels and shows up against the fresh reference.
        compositor.finish(*screen, false);
        ASSERT_EQ(differences(*screen, *reference(sprites, kW, kH)), 0) << "frame " << frame;
    }
}

TEST(Compositor, ChangedRectanglesAreOnlyWhatMoved) {
    const Raster a(40, 40, 0xFF0000, 0), b(20, 20, 0x0000FF, 1);
    const std::vector<sdl::Sprite> base{a.at(0, 0, 1), b.at(100, 100, 2)};
    struct Case {
        const char* what;
        std::vector<sdl::Sprite> now;
        std::vector<SDL_Rect> want;
    };
    // The moved sprite covers 100 to 120 and then 104 to 124, hence one rectangle 24 wide. When a
    // goes, b shifts from second to first in the list and still must not count as changed. At
    // (-30, -30) only 10 x 10 pixels of a are on the screen, inside the 40 x 40 it left.
    const Case cases[] = {
        {"nothing changed", base, {}},
        {"one moved: where it was and where it is", {a.at(0, 0, 1), b.at(104, 100, 2)}, {{100, 100, 24, 20}}},
        {"one came in on top", {a.at(0, 0, 1), b.at(100, 100, 2), b.at(200, 10, 3)}, {{200, 10, 20, 20}}},
        {"one went", {b.at(100, 100, 2)}, {{0, 0, 40, 40}}},
        {"faded", {a.at(0, 0, 1, {255, 255, 255, 200}), b.at(100, 100, 2)}, {{0, 0, 40, 40}}},
        {"a new picture in the same place", {a.at(0, 0, 5), b.at(100, 100, 2)}, {{0, 0, 40, 40}}},
        {"off the screen counts only on it", {a.at(-30, -30, 1), b.at(100, 100, 2)}, {{0, 0, 40, 40}}},
    };
    for (const Case& c : cases) {
        const auto got = sdl::Compositor::changes(base, c.now, 320, 240);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
        ASSERT_EQ(got.size(), c.want.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(SDL_RectEquals(&got[i], &c.want[i]))
                << c.what << ": " << got[i].x << "," << got[i].y << " " << got[i].w << "x" << got[i].h;
    }
}

TEST(Compositor, ManyChangesAreMergedAndMostOfTheScreenIsOnePass) {
    const Raster dot(4, 4, 0xFFFFFF, 0), wide(300, 200, 0x808080, 0);
    std::vector<sdl::Sprite> last, now;
    // Each dot moves one pixel, giving forty small changes. The dots all lie fully on the screen,
    // so each must be found whole below.
    for (int i = 0; i < 40; ++i) {
        last.push_back(dot.at(i * 7, (i * 13) % 200, std::uint64_t(i + 1)));
        now.push_back(dot.at(i * 7 + 1, (i * 13) % 200, std::uint64_t(i + 1)));
    }
    const auto merged = sdl::Compositor::changes(last, now, 320, 240);
    EXPECT_LE(merged.size(), sdl::Compositor::kMaxRects);
    for (const sdl::Sprite& s : now) {
        const SDL_Rect r = s.rect();
        bool inside = false;
        for (const SDL_Rect& m : merged) {
            SDL_Rect both{};
            // The intersection equals the dot only if this one rectangle contains it whole; a dot
            // split between two does not count.
            inside = inside || (SDL_IntersectRect(&r, &m, &both) && SDL_RectEquals(&both, &r));
        }
        EXPECT_TRUE(inside) << r.x << "," << r.y;
    }
    // Old and new places together span 315 x 230, about 94% of the screen, and the answer is the
    // whole screen.
    const auto all = sdl::Compositor::changes({wide.at(0, 0, 1)}, {wide.at(15, 30, 1)}, 320, 240);
    ASSERT_EQ(all.size(), 1u);
    const SDL_Rect screen{0, 0, 320, 240};
    EXPECT_TRUE(SDL_RectEquals(&all[0], &screen));
}

TEST(Compositor, ANewTargetOrAForgottenFrameIsComposedWhole) {
    const Raster a(10, 10, 0xFF0000, 0);
    SurfacePtr screen = target(64, 48);
    sdl::Compositor compositor;
    // Composes the same single sprite every time, so a rectangle returned can only come from the
    // target or from forget(), not from a change in the picture.
    auto frame = [&](SDL_Surface& s) {
        compositor.begin();
        compositor.add(a.at(5, 5, 1));
        return compositor.finish(s, false);
    };
    const SDL_Rect whole{0, 0, 64, 48};
    ASSERT_EQ(frame(*screen).size(), 1u);
    EXPECT_TRUE(frame(*screen).empty());
    compositor.forget();
    auto again = frame(*screen);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(SDL_RectEquals(&again[0], &whole));
    // The sprite list is unchanged here, but the new surface has none of its pixels yet; comparing
    // them proves it was really painted.
    SurfacePtr other = target(32, 32);
    EXPECT_EQ(frame(*other).size(), 1u);
    EXPECT_EQ(differences(*other, *reference({a.at(5, 5, 1)}, 32, 32)), 0);
}

}  // namespace
