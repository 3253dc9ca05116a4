/*
 * Checks the way of an SVG drawing from text to pixels: the local space read from its root
 * element, the choice of file and the error text when it is loaded by name, and its rasterizing
 * whole or in bands of rows. The loading and raster tests write their own files into a temporary
 * directory, and the raster test takes the drawing that loadDrawing returns.
 */
#include "platform/sdl/art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>

#include <fstream>
#include <optional>

#include "test_stage.h"

namespace {

TEST(SvgLocalSpace, FromTheRootElement) {
    struct Case {
        const char* name;
        const char* svg;
        // Empty when the root gives no usable size: a missing, malformed or zero-width viewBox
        // with no plain width and height to fall back on, or a root that is not svg.
        std::optional<rt::Rect> space;
    };
    const Case cases[] = {
        {"viewBox", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-60 -120 120 130"/>)",
         rt::Rect{-60, -120, 120, 130}},
        {"commas and extra space", R"(<svg viewBox=" 0,0 , 10.5,20 "></svg>)", rt::Rect{0, 0, 10.5, 20}},
        {"viewBox wins over width and height", R"(<svg width="50" height="50" viewBox="0 0 100 100"/>)",
         rt::Rect{0, 0, 100, 100}},
        {"plain width and height", R"(<svg width="64px" height="32"/>)", rt::Rect{0, 0, 64, 32}},
        {"prolog and comments first", "<?xml version=\"1.0\"?>\n<!-- drawn here -->\n<svg viewBox=\"1 2 3 4\"/>",
         rt::Rect{1, 2, 3, 4}},
        {"prefixed root", R"(<s:svg xmlns:s="http://www.w3.org/2000/svg" viewBox="0 0 5 5"/>)",
         rt::Rect{0, 0, 5, 5}},
        {"units other than px", R"(<svg width="10cm" height="5cm"/>)", std::nullopt},
        {"three numbers", R"(<svg viewBox="0 0 100"/>)", std::nullopt},
        {"zero width", R"(<svg viewBox="0 0 0 10"/>)", std::nullopt},
        {"words", R"(<svg viewBox="a b c d"/>)", std::nullopt},
        {"no size at all", R"(<svg/>)", std::nullopt},
        {"not an svg", R"(<html viewBox="0 0 1 1"/>)", std::nullopt},
        {"not xml", "GIF89a....", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sdl::svgLocalSpace(c.svg), c.space);
    }
}

TEST(LoadDrawing, PrefersSvgAndSaysWhatIsWrong) {
    sdltest::TempDir dir;
    // The unnamed stream is destroyed at the end of its statement, which flushes and closes the
    // file before loadDrawing reads it.
    std::ofstream(dir.path() / "both.svg") << R"(<svg viewBox="0 0 8 8"><rect width="8" height="8"/></svg>)";
    // Not a real image, so a loader that turned to the PNG first could not give the svg format and
    // the 8 x 8 space expected below.
    std::ofstream(dir.path() / "both.png") << "not looked at";
    std::ofstream(dir.path() / "sizeless.svg") << "<svg><rect width='8' height='8'/></svg>";
    std::string error;
    const auto both = sdl::loadDrawing(dir.path(), "both", &error);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->format, sdl::Drawing::Format::svg);
    EXPECT_EQ(both->space, (rt::Rect{0, 0, 8, 8}));

    // The file is there, but its root has neither viewBox nor width and height, so loading fails
    // and the message has to name the missing attribute.
    EXPECT_FALSE(sdl::loadDrawing(dir.path(), "sizeless", &error));
    EXPECT_NE(error.find("viewBox"), std::string::npos);
    EXPECT_FALSE(sdl::loadDrawing(dir.path(), "absent", &error));
    EXPECT_NE(error.find("absent"), std::string::npos);
}

TEST(RasterizeRows, BandsPutTogetherAreTheWholeRaster) {
    sdltest::TempDir dir;
    // Gradients, curves and a stroke across every band's edge; a root with
    // attributes of its own (kept) and width and height (replaced in a band).
    std::ofstream(dir.path() / "scene.svg") << R"svg(<svg xmlns="http://www.w3.org/2000/svg" version="1.1"
        viewBox="-30 10 300 200" width="300" height="200"><defs>
        <radialGradient id="r" cx="50%" cy="40%" r="60%"><stop offset="0%" stop-color="#fff8ec"/>
        <stop offset="100%" stop-color="#f3b38a"/></radialGradient></defs>
        <rect x="-30" y="10" width="300" height="200" fill="url(#r)"/>
        <path d="M-20 150 C40 60 120 220 260 90" fill="none" stroke="#4a3226" stroke-width="7"/>
        <circle cx="120" cy="110" r="61.3" fill="#ee9645" opacity="0.7"/></svg>)svg";
    std::string error;
    const auto d = sdl::loadDrawing(dir.path(), "scene", &error);
    ASSERT_TRUE(d) << error;
    // The viewBox is 300 x 200, a ratio of 1.5. 333 x 222 keeps it, 720 x 481 is slightly off and
    // 301 x 150 is far from it, so bands must match the whole raster when the drawing does not fit
    // its pixels evenly too.
    for (const auto& [w, h] : {std::pair{333, 222}, std::pair{720, 481}, std::pair{301, 150}}) {
        const sdl::SurfacePtr whole = sdl::rasterize(*d, w, h);
        ASSERT_TRUE(whole);
        ASSERT_EQ(whole->w, w);
        ASSERT_EQ(whole->h, h);
        int row = 0, mismatched = 0, worst = 0;
        // Each band starts where the one before ended. For h = 222 the heights are 1, 44, 74 and
        // 7, which gives rows 0, 1-44, 45-118 and 119-125.
        for (const int rows : {1, h / 5, h / 3, 7}) {
            const sdl::SurfacePtr band = sdl::rasterizeRows(*d, w, h, row, rows);
            ASSERT_TRUE(band) << w << "x" << h << " rows " << row << "+" << rows;
            ASSERT_EQ(band->w, w);
            ASSERT_EQ(band->h, rows);
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < w * 4; ++x) {
                    // Here x counts bytes, four to a pixel. Rows are found through each surface's
                    // own pitch, which may be wider than w * 4 and need not be the same for both;
                    // row y of the band is row + y of the whole.
                    const int a = static_cast<const Uint8*>(band->pixels)[std::ptrdiff_t(y) * band->pitch + x];
                    const int b = static_cast<const Uint8*>(whole->pixels)[std::ptrdiff_t(row + y) * whole->pitch + x];
                    worst = std::max(worst, std::abs(a - b));
                    mismatched += a != b;
                }
            row += rows;
        }
        // The rasterizer samples a band's edges a hair apart: the odd pixel, by a shade.
        EXPECT_LE(worst, 8) << w << "x" << h;
        // Fewer than one byte in 2000 of the whole raster may differ: for 333 x 222 that is 295704
        // / 2000, so a limit of 147.
        EXPECT_LT(mismatched, w * h * 4 / 2000) << w << "x" << h << ": bytes unlike the whole raster's";
    }
    // Rows 40 to 50 are asked of a raster whose last row is 49; the call has to fail, not return a
    // shorter band.
    EXPECT_FALSE(sdl::rasterizeRows(*d, 100, 50, 40, 11)) << "past the last row";
}

}  // namespace
