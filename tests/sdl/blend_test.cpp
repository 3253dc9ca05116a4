/*
 * Checks the software blending of 32-bit ARGB pixels onto SDL surfaces, and the coverage table
 * that describes which pixels of an image are clear, opaque or in between. Single pixels are held
 * against worked sums for each blend mode, then clipping and the accepted layouts are tested. Long
 * rows are compared with the same pixels blended one at a time. The coverage test needs no surface
 * and works on plain arrays.
 */
#include "platform/sdl/blend.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The pixel is a raw value already in the surface's format, not a colour to convert. The returned
// pointer owns the surface and frees it with SDL_FreeSurface.
SurfacePtr filled(int w, int h, Uint32 format, Uint32 pixel) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), &SDL_FreeSurface);
    SDL_FillRect(s.get(), nullptr, pixel);
    return s;
}

// Works for 32-bit formats only: the pitch is in bytes, so a quarter of it is the row length in
// pixels.
Uint32 at(const SDL_Surface& s, int x, int y) {
    return static_cast<const Uint32*>(s.pixels)[y * (s.pitch / 4) + x];
}

// Each channel within one step of `want`: the sums round a little differently from SDL's.
::testing::AssertionResult near(Uint32 got, Uint32 want) {
    // Goes byte by byte, because one step in a high channel is a huge difference between the whole
    // numbers: 0xFF80007F and 0xFF7F007F differ by 0x10000 but are near.
    for (int shift = 0; shift < 32; shift += 8) {
        const int g = (got >> shift) & 0xFF, w = (want >> shift) & 0xFF;
        if (std::abs(g - w) > 1)
            return ::testing::AssertionFailure() << std::hex << "0x" << got << " is not 0x" << want;
    }
    return ::testing::AssertionSuccess();
}

TEST(BlendOnto, TheSumsOfSdlsBlendAndCopyWithModulation) {
    struct Case {
        const char* what;
        // Both are 0xAARRGGBB, with colours not yet multiplied by alpha.
        Uint32 src, dst;
        SDL_Color mod;
        SDL_BlendMode mode;
        Uint32 want;
    };
    // "Half alpha mixes": red is 255 * 128 / 255 = 0x80, blue keeps 255 * 127 / 255 = 0x7F, alpha
    // is 128 + 127 = 0xFF. "Add modulated": blue is first tinted to 128, then weighed by the alpha
    // of 128 to 64 = 0x40, while the target's alpha stays. "Copy modulated" scales colour and
    // alpha each by its own factor and does not weigh colour by alpha, hence 0x8080FFFF.
    const Case cases[] = {
        {"opaque covers", 0xFFFF0000, 0xFF0000FF, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND, 0xFFFF0000},
        {"clear leaves", 0x00FF0000, 0xFF0000FF, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND, 0xFF0000FF},
        {"half alpha mixes", 0x80FF0000, 0xFF0000FF, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND, 0xFF80007F},
        {"alpha modulation halves", 0xFFFF0000, 0xFF0000FF, {255, 255, 255, 128}, SDL_BLENDMODE_BLEND, 0xFF80007F},
        {"colour modulation tints", 0xFFFFFFFF, 0xFF000000, {255, 128, 0, 255}, SDL_BLENDMODE_BLEND, 0xFFFF8000},
        {"over clear, alpha adds", 0x80FF0000, 0x00000000, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND, 0x80800000},
        {"copy replaces, alpha too", 0x80FF0000, 0xFF0000FF, {255, 255, 255, 255}, SDL_BLENDMODE_NONE, 0x80FF0000},
        {"copy modulated", 0xFFFFFFFF, 0xFF0000FF, {128, 255, 255, 128}, SDL_BLENDMODE_NONE, 0x8080FFFF},
        {"add by the source's alpha", 0x80FF0000, 0xFF0000FF, {255, 255, 255, 255}, SDL_BLENDMODE_ADD, 0xFF8000FF},
        {"add saturates, alpha kept", 0xFFFFFF00, 0x80808080, {255, 255, 255, 255}, SDL_BLENDMODE_ADD, 0x80FFFF80},
        {"add modulated", 0xFFFFFFFF, 0xFF000000, {255, 0, 128, 128}, SDL_BLENDMODE_ADD, 0xFF800040},
    };
    for (const Case& c : cases) {
        SurfacePtr target = filled(1, 1, SDL_PIXELFORMAT_ARGB8888, c.dst);
        ASSERT_TRUE(sdl::canBlendOnto(*target));
        sdl::blendOnto(*target, &c.src, 4, 1, 1, 0, 0, c.mod, c.mode);
        EXPECT_TRUE(near(at(*target, 0, 0), c.want)) << c.what;
    }
}

TEST(BlendOnto, ClipsToTheTargetAndTakesOnlyItsOwnLayout) {
    SurfacePtr target = filled(4, 4, SDL_PIXELFORMAT_RGB888, 0);
    ASSERT_TRUE(sdl::canBlendOnto(*target));
    SDL_Rect clip{0, 0, 3, 4};
    SDL_SetClipRect(target.get(), &clip);
    // Sixteen opaque white pixels, four to a row, so the pitch passed below is 16 bytes.
    const std::vector<Uint32> src(16, 0xFFFFFFFF);
    // A 4 x 4 square at (-2, 1): only columns 0-1 of rows 1-3 are covered.
    sdl::blendOnto(*target, src.data(), 16, 4, 4, -2, 1, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
    // The square spans columns -2 to 1 and rows 1 to 4, of which the target has columns 0-1 and
    // rows 1-3. The mask drops the top byte, which RGB888 does not use.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(at(*target, x, y) & 0xFFFFFF, (y >= 1 && x < 2) ? 0xFFFFFFu : 0u) << x << "," << y;
    // Off the target altogether: nothing, and no stray write.
    sdl::blendOnto(*target, src.data(), 16, 4, 4, 3, 5, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
    EXPECT_EQ(at(*target, 3, 3) & 0xFFFFFF, 0u);
    // Other layouts are left to SDL.
    EXPECT_FALSE(sdl::canBlendOnto(*filled(1, 1, SDL_PIXELFORMAT_ABGR8888, 0)));
    // ABGR8888 is also 32 bits wide but has red and blue swapped, and RGB565 has 16-bit pixels, so
    // neither can take the sums made for ARGB order.
    EXPECT_FALSE(sdl::canBlendOnto(*filled(1, 1, SDL_PIXELFORMAT_RGB565, 0)));
}

TEST(BlendOnto, ARowBlendsAsItsPixelsOneByOne) {
    // Long rows take paths eight and four pixels at a time; they must give the very sums of
    // the pixel-by-pixel one, for every alpha, colour and modulation.
    std::mt19937 random(11);
    // The fixed seed makes the rounds the same on each run, so a failure named by round and pixel
    // can be repeated.
    for (int round = 0; round < 40; ++round) {
        // Plain, plain but faded (a card lifting), and coloured.
        const SDL_Color mod = round % 4 == 0   ? SDL_Color{255, 255, 255, 255}
                              : round % 4 == 2 ? SDL_Color{255, 255, 255, Uint8(random() % 255)}
                                               : SDL_Color{Uint8(random()), Uint8(random()), Uint8(random()), Uint8(random())};
        // Odd rounds, the coloured ones, blend onto ARGB8888; even rounds, plain or faded, onto
        // RGB888.
        const Uint32 format = round % 2 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
        // 37 = 4 * 8 + 4 + 1, so a row leaves work for groups of eight, for a group of four and
        // for a single pixel.
        constexpr int kWidth = 37;
        std::vector<Uint32> src(kWidth), dst(kWidth);
        for (int i = 0; i < kWidth; ++i) {
            // Of each five pixels one is clear, one opaque and three random, so groups mostly hold
            // a mixture of alphas.
            const Uint32 alpha = i % 5 == 0 ? 0 : i % 5 == 1 ? 255 : random() & 0xFF;
            src[std::size_t(i)] = alpha << 24 | (random() & 0xFFFFFF);
            dst[std::size_t(i)] = random();
        }
        if (round % 8 == 1) std::fill(src.begin(), src.begin() + 8, 0xFF336699u);  // whole groups opaque
        // In the faded rounds pixels 8 to 31 become opaque, enough for three whole groups of eight
        // under an alpha modulation below 255.
        if (round % 4 == 2)
            for (int i = 8; i < 32; ++i) src[std::size_t(i)] |= 0xFF000000u;
        SurfacePtr row = filled(kWidth, 1, format, 0), one = filled(1, 1, format, 0);
        // One copy fills the surface whatever its pitch, since it has a single row.
        std::memcpy(row->pixels, dst.data(), dst.size() * 4);
        sdl::blendOnto(*row, src.data(), kWidth * 4, kWidth, 1, 0, 0, mod, SDL_BLENDMODE_BLEND);
        for (int i = 0; i < kWidth; ++i) {
            // Starts again from dst, which still holds the target as it was; row has already been
            // blended.
            std::memcpy(one->pixels, &dst[std::size_t(i)], 4);
            sdl::blendOnto(*one, &src[std::size_t(i)], 4, 1, 1, 0, 0, mod, SDL_BLENDMODE_BLEND);
            const Uint32 keep = format == SDL_PIXELFORMAT_RGB888 ? 0xFFFFFFu : 0xFFFFFFFFu;
            // Exact, unlike the near() check above: both sides come from blendOnto, so even a
            // rounding step between its paths is an error.
            ASSERT_EQ(at(*row, i, 0) & keep, at(*one, 0, 0) & keep) << "round " << round << " pixel " << i;
        }
    }
}

TEST(Coverage, RowsSplitIntoOpaqueAndInBetweenRunsSkippingClear) {
    // One row: clear, 2 opaque, 1 half, clear, 1 opaque; a second row all clear.
    const Uint32 px[12] = {0, 0xFF000000, 0xFF000000, 0x80000000, 0, 0xFF000000, 0, 0, 0, 0, 0, 0};
    const sdl::Coverage c = sdl::coverageOf(px, 6 * 4, 6, 2);
    // Row y owns the runs from rowStart[y] up to rowStart[y + 1], so there is one entry more than
    // rows. The clear second row is the empty range 3 to 3.
    ASSERT_EQ(c.rowStart, (std::vector<std::uint32_t>{0, 3, 3}));
    const std::pair<int, int> want[] = {{1, 2}, {3, 1}, {5, 1}};
    const bool opaque[] = {true, false, true};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c.runs[i].start, want[i].first) << i;
        EXPECT_EQ(c.runs[i].length, want[i].second) << i;
        EXPECT_EQ(c.runs[i].opaque, opaque[i]) << i;
    }
    // Each entry is the first row of the band its row belongs to; these two rows differ, so each
    // stands for itself.
    EXPECT_EQ(c.band, (std::vector<std::uint32_t>{0, 1}));

    // Rows whose runs are alike make one band: the same runs (start, length,
    // opaque or not) however their pixels differ.
    const Uint32 o = 0xFF000000, h = 0x80000000;
    // The second row changes only colour bits, so its alphas and runs equal the first's. In the
    // third the two opaque pixels join into one run of length 2, which starts a new band at 2. The
    // last two are both clear and share band 3.
    const Uint32 rows[5][3] = {{o, 0, h}, {o | 0x123456, 0, h | 0xFF}, {o, o, h}, {0, 0, 0}, {0, 0, 0}};
    EXPECT_EQ(sdl::coverageOf(rows, 3 * 4, 3, 5).band, (std::vector<std::uint32_t>{0, 0, 2, 3, 3}));

    // Too wide to describe: no coverage, and blending does without.
    EXPECT_TRUE(sdl::coverageOf(px, 4, 70000, 1).rowStart.empty());
}

}  // namespace
