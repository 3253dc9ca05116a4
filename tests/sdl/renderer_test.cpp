#include "platform/sdl/renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <cstdlib>
#include <fstream>

#include "test_stage.h"

// Failures print colours as numbers.
void PrintTo(const SDL_Color& c, std::ostream* os) {
    *os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

namespace {

using sdltest::clipType;
using sdltest::place;

// The renderer drawn into a plain surface by SDL's software renderer: no window.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        svg("red", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 -50 100 100">
                        <rect x="-50" y="-50" width="100" height="100" fill="#ff0000"/></svg>)");
        svg("blue", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
                         <rect width="100" height="100" fill="#0000ff"/></svg>)");
        svg("black_disc", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 -50 100 100">
                               <circle r="50" fill="#000000"/></svg>)");
        // A 10 x 10 green PNG, stretched over its art span's bounds.
        SDL_Surface* g = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(g, nullptr, SDL_MapRGBA(g->format, 0, 255, 0, 255));
        IMG_SavePNG(g, (art_.path() / "green.png").c_str());
        SDL_FreeSurface(g);
    }
    void TearDown() override {
        renderer_.reset();
        if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    void svg(const char* name, const char* text) { std::ofstream(art_.path() / (std::string(name) + ".svg")) << text; }

    void open(int w, int h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface_, nullptr);
        sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdlRenderer_, nullptr) << SDL_GetError();
        renderer_ = std::make_unique<sdl::StageRenderer>(sdlRenderer_, art_.path());
        // Drawings blended straight onto the surface, as onto the window's.
        renderer_->setTarget(surface_);
    }

    void draw() {
        renderer_->draw(t.stage->root(), rt::computeScaling(surface_->w, surface_->h));
        SDL_RenderPresent(sdlRenderer_);
        renderer_->endFrame();
    }

    SDL_Color at(int x, int y) {
        Uint32 px = static_cast<Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(px, surface_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    static bool near(SDL_Color c, int r, int g, int b, int tolerance = 4) {
        return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
    }
    // For EXPECT_PRED5, which prints every argument when it fails.
    static bool isColour(SDL_Color c, int /*x*/, int r, int g, int b) { return near(c, r, g, b); }

    sdltest::TempDir art_;
    sdltest::TestStage t;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<sdl::StageRenderer> renderer_;
};

#define EXPECT_RGB(px, py, red, green, blue) EXPECT_PRED5(isColour, at(px, py), px, red, green, blue) << "y " << (py)

TEST_F(RendererTest, ArtUnderChildrenInDepthOrderAtTheirPlaces) {
    rt::ClipDef parent = clipType("parent", {}, "red");
    parent.children.push_back(place("kid", "kid", 20, -50));
    parent.children.back().to = 1;
    t.start({parent, clipType("kid", {}, "blue")}, {place("p", "parent", 200, 200)});
    open(1024, 768);
    draw();
    EXPECT_RGB(200, 200, 255, 0, 0);  // the red square is centred on its registration point
    EXPECT_RGB(160, 160, 255, 0, 0);
    EXPECT_RGB(240, 200, 0, 0, 255);  // the child, placed at (220, 150), covers its parent's art
    EXPECT_RGB(310, 240, 0, 0, 255);
    EXPECT_RGB(100, 100, 0, 0, 0);    // nothing drawn there
    EXPECT_RGB(330, 240, 0, 0, 0);
}

TEST_F(RendererTest, RotationScaleAlphaAndMultipliers) {
    t.start({clipType("square", {}, "red")},
            {place("turned", "square", 200, 200), place("faded", "square", 500, 200), place("tinted", "square", 800, 200),
             place("big", "square", 200, 550)});
    t.clip("turned").setRotation(45);
    t.clip("faded").setAlpha(0.5);
    rt::ColorTransform half;
    half.redMultiplier = 0.5;
    t.clip("tinted").setColorTransform(half);
    t.clip("big").setScaleX(2);
    open(1024, 768);
    draw();
    EXPECT_RGB(265, 200, 255, 0, 0);  // a diamond now reaches 70 units out along the axes
    EXPECT_RGB(245, 245, 0, 0, 0);    // ... and no longer fills the old corner
    EXPECT_RGB(500, 200, 128, 0, 0);
    EXPECT_RGB(800, 200, 128, 0, 0);
    EXPECT_RGB(290, 550, 255, 0, 0);  // twice as wide
    EXPECT_RGB(200, 610, 0, 0, 0);    // not taller
}

TEST_F(RendererTest, ALargeTurnedDrawingOnALargeOutputIsFilledWithinItsTexture) {
    // The stage about three times over, a drawing turned and grown to cover most
    // of it: SDL's own triangle fill overflows on so large a quad and reads past
    // its texture (the sanitizer, or a crash, says so), unless it is cut.
    t.start({clipType("square", {}, "red")}, {place("huge", "square", 512, 384)});
    t.clip("huge").setRotation(20);
    t.clip("huge").setScaleX(7);
    t.clip("huge").setScaleY(7);
    open(3000, 2250);
    draw();
    EXPECT_RGB(1500, 1125, 255, 0, 0);
    EXPECT_RGB(1500 + 700, 1125 - 700, 255, 0, 0);
    EXPECT_RGB(1500 - 900, 1125 - 300, 255, 0, 0);
    EXPECT_RGB(5, 5, 0, 0, 0);  // the corners of the output lie outside the turned square
    EXPECT_RGB(2995, 2245, 0, 0, 0);
}

TEST_F(RendererTest, ParentsPassTheirAlphaAndVisibilityDown) {
    rt::ClipDef holder = clipType("holder");
    holder.children.push_back(place("inner", "square", 0, 0));
    holder.children.back().to = 1;
    t.start({holder, clipType("square", {}, "red")}, {place("dim", "holder", 200, 200), place("hidden", "holder", 500, 200)});
    t.clip("dim").setAlpha(0.5);
    t.clip("hidden").setVisible(false);
    open(1024, 768);
    draw();
    EXPECT_RGB(200, 200, 128, 0, 0);
    EXPECT_RGB(500, 200, 0, 0, 0);
}

TEST_F(RendererTest, ColourOffsetsColourTheShapeNotItsBox) {
    t.start({clipType("disc", {}, "black_disc")}, {place("lit", "disc", 200, 200)});
    rt::ColorTransform red;
    red.redOffset = 255;
    t.clip("lit").setColorTransform(red);
    open(1024, 768);
    draw();
    EXPECT_RGB(200, 200, 255, 0, 0);
    EXPECT_RGB(156, 156, 0, 0, 0);  // inside the box, outside the disc
}

TEST_F(RendererTest, PngFillsItsBounds) {
    t.start({clipType("tile", {}, "green", rt::Rect{0, 0, 100, 50})}, {place("tile", "tile", 100, 100)});
    open(1024, 768);
    draw();
    EXPECT_RGB(190, 140, 0, 255, 0);
    EXPECT_RGB(190, 160, 0, 0, 0);
}

TEST_F(RendererTest, WhatLiesBesideTheStageShowsOnAWideScreen) {
    t.start({clipType("square", {}, "red")}, {place("left", "square", -100, 384), place("right", "square", 1124, 384)});
    open(1280, 720);  // scale 0.9375, stage from x = 160 to 1120
    draw();
    EXPECT_RGB(66, 360, 255, 0, 0);
    EXPECT_RGB(1214, 360, 255, 0, 0);
    EXPECT_RGB(640, 360, 0, 0, 0);
}

TEST_F(RendererTest, RasterizesOncePerSizeBucket) {
    t.start({clipType("square", {}, "red")}, {place("s", "square", 300, 300)});
    open(1024, 768);
    for (int i = 0; i < 3; ++i) draw();
    EXPECT_EQ(renderer_->cache().rasterizations(), 1u);
    t.clip("s").setScaleX(0.8);  // within the same bucket as 1.0
    t.clip("s").setScaleY(0.8);
    draw();
    EXPECT_EQ(renderer_->cache().rasterizations(), 1u);
    t.clip("s").setScaleX(2);
    t.clip("s").setScaleY(2);
    draw();
    draw();
    EXPECT_EQ(renderer_->cache().rasterizations(), 2u);
    EXPECT_RGB(395, 300, 255, 0, 0);
}

TEST_F(RendererTest, EveryRasterAFrameNeedsIsMadeBeforeItIsDrawn) {
    // Upright, turned, stretched, too big to turn ahead, lit by an offset, a PNG,
    // filtered, faded out, hidden; then moved on.
    // Drawings seen first turned, or too big to turn, each of their own: the
    // raster a turn is resampled from is not the one an upright copy would take.
    svg("green_square", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 -50 100 100">
                             <rect x="-50" y="-50" width="100" height="100" fill="#00ff00"/></svg>)");
    t.start({clipType("square", {}, "red"), clipType("tile", {}, "green", rt::Rect{0, 0, 100, 50}),
             clipType("blue_square", {}, "blue"), clipType("disc", {}, "black_disc"),
             clipType("green_square", {}, "green_square")},
            {place("plain", "square", 100, 100), place("turned", "blue_square", 300, 100),
             place("wide", "green_square", 500, 100),
             place("huge", "disc", 500, 400), place("lit", "square", 700, 100), place("tile", "tile", 100, 300),
             place("soft", "square", 300, 300), place("gone", "square", 700, 300), place("hidden", "square", 900, 300)});
    t.clip("turned").setRotation(30);
    t.clip("turned").setScaleX(1.3);
    t.clip("turned").setScaleY(1.3);
    t.clip("wide").setScaleX(1.7);
    t.clip("huge").setScaleX(7);
    t.clip("huge").setScaleY(7);
    t.clip("huge").setRotation(10);
    rt::ColorTransform lit;
    lit.redOffset = 80;
    t.clip("lit").setColorTransform(lit);
    t.clip("soft").setFilters({{"blur", {4}}});
    t.clip("gone").setAlpha(0);
    t.clip("hidden").setVisible(false);
    open(1024, 768);
    sdl::TextureCache& cache = renderer_->cache();
    draw();
    EXPECT_GE(cache.rasterizations(), 5u);
    EXPECT_EQ(cache.prefetched(), cache.rasterizations()) << "none made while drawing";
    t.clip("turned").setRotation(75);
    t.clip("plain").setScaleX(2.5);
    t.clip("lit").setScaleY(0.4);
    draw();
    EXPECT_EQ(cache.prefetched(), cache.rasterizations()) << "none made while drawing";
    EXPECT_RGB(100, 100, 255, 0, 0);
}

TEST_F(RendererTest, PosesNotShownYetAreRasterizedInIdleTimeAtTheClipsScale) {
    rt::ClipDef posing = clipType("posing", {}, "red");
    posing.frames = 3;
    posing.art.push_back({2, 2, "blue", std::nullopt});
    posing.art.push_back({3, 3, "no_such_drawing", std::nullopt});
    t.start({posing}, {place("p", "posing", 300, 300), place("hidden", "posing", 600, 300)});
    t.clip("p").setScaleX(1.5);
    t.clip("p").setScaleY(1.5);
    t.clip("p").holdAt(1);
    t.clip("hidden").setVisible(false);
    open(1024, 768);
    draw();
    sdl::TextureCache& cache = renderer_->cache();
    EXPECT_EQ(cache.rasterizations(), 1u);
    EXPECT_EQ(cache.wanted(), 3u) << "every pose of the clip shown, none of the hidden one's";
    EXPECT_TRUE(cache.rasterizeNext());
    EXPECT_FALSE(cache.rasterizeNext());
    t.clip("p").holdAt(2);
    draw();
    EXPECT_EQ(cache.rasterizations(), 2u) << "the new pose was ready";
    EXPECT_RGB(370, 370, 0, 0, 255);  // 150 units wide from (300, 300)
    EXPECT_RGB(460, 370, 0, 0, 0);
}

TEST_F(RendererTest, AFrameMakingABackdropTakesTheComingPosesAlong) {
    rt::ClipDef posing = clipType("posing", {}, "red");
    posing.frames = 200;
    posing.art.push_back({2, 2, "blue", std::nullopt});
    posing.art.push_back({150, 150, "black_disc", std::nullopt});  // far ahead of the playhead
    t.start({posing}, {place("p", "posing", 512, 384)});
    t.clip("p").setScaleX(8);
    t.clip("p").setScaleY(8);
    t.clip("p").holdAt(1);
    open(1024, 768);
    draw();
    sdl::TextureCache& cache = renderer_->cache();
    EXPECT_EQ(cache.wanted(), 2u) << "the far pose is not wished for yet";
    EXPECT_EQ(cache.rasterizations(), 2u) << "the coming pose made beside the backdrop";
    EXPECT_FALSE(cache.rasterizeNext());
    t.clip("p").holdAt(2);
    draw();
    EXPECT_EQ(cache.rasterizations(), 2u);
    EXPECT_RGB(512, 384, 0, 0, 255);
}

TEST_F(RendererTest, AChildAboutToBePlacedHasItsFirstLookReadyWhenItComes) {
    // A scene placing a title at its frame 30 (within the look-ahead) and a
    // badge at its frame 100 (beyond it); the title's later looks are not wished for.
    rt::ClipDef title = clipType("title", {}, "blue");
    title.frames = 2;
    title.art.push_back({2, 2, "leafless", std::nullopt});
    rt::ClipDef scene = clipType("scene");
    scene.frames = 120;
    scene.children.push_back(place("title", "title", 200, 200));
    scene.children.back().from = 30;
    scene.children.back().to = 120;
    scene.children.push_back(place("badge", "badge", 600, 200));
    scene.children.back().from = 100;
    scene.children.back().to = 120;
    t.start({scene, title, clipType("badge", {}, "black_disc")}, {place("s", "scene", 0, 0)});
    open(1024, 768);
    draw();
    sdl::TextureCache& cache = renderer_->cache();
    EXPECT_EQ(cache.wanted(), 1u) << "only the title's first look";
    EXPECT_TRUE(cache.rasterizeNext());
    EXPECT_FALSE(cache.rasterizeNext());
    const std::size_t made = cache.rasterizations();
    t.clip("s").holdAt(30);
    draw();
    EXPECT_EQ(cache.rasterizations(), made) << "the title was ready";
    EXPECT_RGB(240, 240, 0, 0, 255);
}

// A title whose code holds it at the frame of a language as it comes on stage.
class ChosenTitle : public rt::Clip {
public:
    ChosenTitle() { action(1, &ChosenTitle::frame1); }
    static std::string_view firstLook(rt::Stage&) { return "second"; }

private:
    void frame1() { holdAt("second"); }
};

TEST_F(RendererTest, ALookItsCodeChoosesIsReadyForTheZoomItComesWith) {
    // The title comes on at the scene's frame 30 growing from 0.6, held at the
    // frame its code chooses: that frame's drawing alone is wished for, in the
    // raster the zoom is drawn from, so neither its first frame nor the next
    // rasterizes anything; nor is the frame it was not given wished for then.
    rt::ClipDef title = clipType("chosen");
    title.frames = 3;
    title.labels = {{"first", 2}, {"second", 3}};
    title.art.push_back({2, 2, "red", std::nullopt});
    title.art.push_back({3, 3, "blue", std::nullopt});
    rt::ClipDef scene = clipType("scene");
    scene.frames = 120;
    scene.children.push_back(place("title", "chosen", 200, 200));
    rt::Placement& p = scene.children.back();
    p.from = 30;
    p.to = 120;
    p.keyframes = {{30, std::nullopt, std::nullopt, 0.6, 0.6, std::nullopt, std::nullopt},
                   {40, std::nullopt, std::nullopt, 1.0, 1.0, std::nullopt, std::nullopt}};
    t.factory.add<ChosenTitle>("chosen");
    t.start({scene, title}, {place("s", "scene", 0, 0)});
    open(1024, 768);
    draw();
    sdl::TextureCache& cache = renderer_->cache();
    EXPECT_EQ(cache.wanted(), 1u) << "the chosen look only";
    EXPECT_TRUE(cache.rasterizeNext());
    EXPECT_FALSE(cache.rasterizeNext());
    const std::size_t made = cache.rasterizations();
    t.clip("s").holdAt(30);
    draw();
    t.clip("s").holdAt(31);
    draw();
    EXPECT_EQ(cache.rasterizations(), made) << "the zoom's raster was ready";
    EXPECT_RGB(225, 225, 0, 0, 255);  // 64 units wide from (200, 200)
    EXPECT_RGB(270, 225, 0, 0, 0);
    EXPECT_EQ(cache.wanted(), 1u) << "the frame not chosen is never come to";
}

TEST_F(RendererTest, MissingDrawingsShowOnlyInDebugMode) {
    t.start({clipType("ghost", {}, "no_such_drawing", rt::Rect{-50, -50, 100, 100})}, {place("ghost", "ghost", 300, 300)});
    open(1024, 768);
    auto magentaAlongLeftEdge = [&] {
        for (int x = 248; x <= 252; ++x)
            if (near(at(x, 320), 255, 0, 255, 8)) return true;
        return false;
    };
    draw();
    EXPECT_FALSE(magentaAlongLeftEdge());
    renderer_->setDebug(true);
    draw();
    EXPECT_TRUE(magentaAlongLeftEdge());
}

TEST_F(RendererTest, InDebugModeAStandInWithNoArtShowsWhereItStands) {
    // No art at all: a box from its hit shape; a container of other clips gets none.
    rt::ClipDef holder = clipType("holder");
    holder.children.push_back(place("inner", "stand_in", 0, 0));
    holder.children.back().to = 1;
    t.start({clipType("stand_in", sdltest::hitRect(-50, -50, 100, 100)), holder}, {place("box", "holder", 300, 300)});
    open(1024, 768);
    draw();
    EXPECT_RGB(250, 320, 0, 0, 0);
    renderer_->setDebug(true);
    draw();
    EXPECT_RGB(250, 320, 255, 0, 255);
    EXPECT_GT(at(300, 300).r, 60) << "the cross through the box";
    EXPECT_EQ(at(300, 300).g, 0);
    EXPECT_RGB(300, 320, 0, 0, 0);
}

TEST_F(RendererTest, FiltersActOnTheClipsWholePicture) {
    // Red squares 100 wide centred on their points; the parent's filters take in its child too.
    rt::ClipDef parent = clipType("parent", {}, "red");
    parent.children.push_back(place("kid", "parent_kid", 0, 250));
    parent.children.back().to = 1;
    t.start({parent, clipType("parent_kid", {}, "red"), clipType("square", {}, "red")},
            {place("soft", "parent", 200, 200), place("shaded", "square", 600, 200), place("odd", "square", 850, 200)});
    t.clip("soft").setFilters({{"blur", {20}}});
    t.clip("shaded").setFilters({{"drop_shadow", {30, 0, 0x00FF00, 1, 0}}});
    t.clip("odd").setFilters({{"sepia", {1}}});
    open(1024, 768);
    draw();
    // Blurred: the middle stays red, the edges fade out past the square, far off stays black.
    EXPECT_RGB(200, 200, 255, 0, 0);
    EXPECT_GT(at(252, 200).r, 10) << "beyond the edge";
    EXPECT_LT(at(248, 200).r, 245) << "just inside the edge";
    EXPECT_LT(std::abs(at(252, 200).r + at(248, 200).r - 255), 40) << "the edge blurs evenly both ways";
    EXPECT_RGB(200, 325, 0, 0, 0);
    EXPECT_GT(at(252, 450).r, 10) << "the child is blurred with its parent";
    // The shadow lies 30 px to the right, under the square.
    EXPECT_RGB(600, 200, 255, 0, 0);
    EXPECT_RGB(665, 200, 0, 255, 0);
    EXPECT_RGB(545, 200, 0, 0, 0);
    // An unknown filter changes nothing.
    EXPECT_RGB(899, 200, 255, 0, 0);
    EXPECT_RGB(901, 200, 0, 0, 0);
}

TEST_F(RendererTest, AGlowSurroundsTheShapeAndFollowsTheScreenScale) {
    t.start({clipType("square", {}, "red")}, {place("lit", "square", 512, 384)});
    t.clip("lit").setFilters({{"glow", {0x0000FF, 1, 10, 10, 4}}});
    open(512, 384);  // half the stage: the glow's 10 units spread over 5 pixels
    draw();
    EXPECT_RGB(256, 192, 255, 0, 0);
    EXPECT_GT(at(282, 192).b, 60) << "2 px past the edge";
    EXPECT_EQ(at(282, 192).r, 0);
    EXPECT_RGB(300, 192, 0, 0, 0);
}

TEST_F(RendererTest, ASizeHeldForASecondGetsATextureOfItsOwn) {
    open(64, 64);
    sdl::TextureCache& cache = renderer_->cache();
    auto widthOf = [](SDL_Texture* t) {
        int w = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, nullptr);
        return w;
    };
    // The first sight of a drawing is at its exact size; a size it comes to later
    // (a zoom that stops) starts with the bucket's.
    EXPECT_EQ(widthOf(cache.texture("red", 0.7)), 70) << "first seen";
    cache.endFrame();
    for (int f = 1; f < sdl::TextureCache::kSteadyFrames; ++f) {
        EXPECT_EQ(widthOf(cache.texture("red", 0.9)), 100) << "the bucket's, frame " << f;
        cache.endFrame();
    }
    EXPECT_EQ(widthOf(cache.texture("red", 0.9)), 90) << "held long enough";
    cache.endFrame();
    EXPECT_EQ(cache.rasterizations(), 3u);
    // A size that changes every frame stays with its bucket after the first: two rasters in all.
    for (int f = 0; f < 2 * sdl::TextureCache::kSteadyFrames; ++f) {
        cache.texture("blue", 0.75 + 0.01 * (f % 20));
        cache.endFrame();
    }
    EXPECT_EQ(cache.rasterizations(), 5u);
    // A scale whose bucket's raster is of the exact size makes that one texture only.
    for (int f = 0; f < 2 * sdl::TextureCache::kSteadyFrames; ++f) {
        cache.texture("black_disc", 0.5);
        cache.endFrame();
    }
    EXPECT_EQ(cache.rasterizations(), 6u);
}

TEST_F(RendererTest, ATurnedRasterIsMadeOnlyWhenTheTurnMovesAPointByHalfAPixel) {
    open(64, 64);
    sdl::TextureCache& cache = renderer_->cache();
    auto turned = [](double degrees, double scale = 1) {
        const double r = degrees * std::numbers::pi / 180;
        return rt::Matrix{scale * std::cos(r), scale * std::sin(r), -scale * std::sin(r), scale * std::cos(r), 0, 0};
    };
    const auto first = cache.transformed("red", turned(30));
    ASSERT_TRUE(first);
    // The box of a 100-unit square turned by 30 degrees, about its centre.
    int w = 0, h = 0;
    SDL_QueryTexture(first->texture, nullptr, nullptr, &w, &h);
    EXPECT_NEAR(w, 137, 2);
    EXPECT_NEAR(first->dx, -w / 2, 2);
    cache.endFrame();
    const std::size_t held = cache.bytes();
    // The same turn, and one too small to move any point by half a pixel, reuse it.
    EXPECT_EQ(cache.transformed("red", turned(30))->texture, first->texture);
    EXPECT_EQ(cache.transformed("red", turned(30.05))->texture, first->texture);
    EXPECT_EQ(cache.resamples(), 1u);
    cache.endFrame();
    EXPECT_NE(cache.transformed("red", turned(31))->texture, first->texture);
    EXPECT_NE(cache.transformed("red", turned(30, 0.97))->texture, first->texture);
    EXPECT_EQ(cache.resamples(), 3u);
    EXPECT_EQ(cache.rasterizations(), 1u) << "all from the one bucket's raster";
    // Left unused, the turned rasters go; the bucket's raster stays.
    for (std::uint64_t f = 0; f <= sdl::TextureCache::kTransientFrames + 1; ++f) cache.endFrame();
    EXPECT_LT(cache.bytes(), held);
    EXPECT_EQ(cache.textures(), 1u);
    // Nothing to turn: a PNG (drawn by the renderer), a map that flattens everything.
    EXPECT_FALSE(cache.transformed("green", turned(30)));
    EXPECT_FALSE(cache.transformed("red", rt::Matrix{0, 0, 0, 0, 0, 0}));
}

TEST_F(RendererTest, TurnedAndStretchedDrawingsLookTheSameWithoutTheDirectPath) {
    t.start({clipType("square", {}, "red")}, {place("turned", "square", 200, 200), place("wide", "square", 500, 400)});
    t.clip("turned").setRotation(45);
    t.clip("turned").setAlpha(0.5);
    t.clip("wide").setScaleX(1.7);
    open(1024, 768);
    renderer_->setTarget(nullptr);  // SDL's own blitter, from the same rasters
    draw();
    EXPECT_RGB(265, 200, 128, 0, 0);
    EXPECT_RGB(245, 245, 0, 0, 0);
    EXPECT_RGB(580, 400, 255, 0, 0);
    EXPECT_RGB(500, 460, 0, 0, 0);
}

TEST_F(RendererTest, AFrameAloneIsComposedFromWhatChanged) {
    t.start({clipType("square", {}, "red"), clipType("backdrop", {}, "blue")},
            {place("back", "backdrop", 0, 0), place("a", "square", 200, 200), place("b", "square", 600, 400)});
    t.clip("back").setScaleX(10.24);
    t.clip("back").setScaleY(10.24);
    open(1024, 768);
    auto frame = [&] {
        renderer_->draw(t.stage->root(), rt::computeScaling(surface_->w, surface_->h), true);
        renderer_->endFrame();
    };
    // Once the stretched backdrop has a raster of its size (copied, not stretched by SDL).
    for (int i = 0; i <= sdl::TextureCache::kSteadyFrames; ++i) frame();
    ASSERT_TRUE(renderer_->composed());
    frame();
    EXPECT_TRUE(renderer_->changed().empty());
    t.clip("a").setX(230);
    frame();
    ASSERT_EQ(renderer_->changed().size(), 1u);
    const SDL_Rect r = renderer_->changed()[0];
    EXPECT_TRUE(r.x <= 150 && r.x + r.w >= 280 && r.y <= 150 && r.y + r.h >= 250 && r.w < 200) << r.x << " " << r.w;
    EXPECT_RGB(270, 200, 255, 0, 0);
    EXPECT_RGB(160, 200, 0, 0, 255);  // the backdrop again where the square was
    EXPECT_RGB(600, 400, 255, 0, 0);
    // A filter cannot be composed: that frame is drawn whole through SDL, the next composed whole.
    t.clip("b").setFilters({{"blur", {4}}});
    frame();
    EXPECT_FALSE(renderer_->composed());
    t.clip("b").setFilters({});
    frame();
    ASSERT_TRUE(renderer_->composed());
    ASSERT_EQ(renderer_->changed().size(), 1u);
    EXPECT_EQ(renderer_->changed()[0].w, 1024);
    EXPECT_RGB(600, 400, 255, 0, 0);
}

TEST(TextureBuckets, StepBySquareRootOfTwoRoundingUp) {
    EXPECT_EQ(sdl::TextureCache::bucketOf(1.0), 0);
    EXPECT_EQ(sdl::TextureCache::bucketOf(0.75), 0);
    EXPECT_EQ(sdl::TextureCache::bucketOf(1.01), 1);
    EXPECT_EQ(sdl::TextureCache::bucketOf(2.0), 2);
    EXPECT_GE(sdl::TextureCache::scaleOf(sdl::TextureCache::bucketOf(1.3)), 1.3);
    EXPECT_EQ(sdl::TextureCache::bucketOf(0), sdl::TextureCache::bucketOf(-1));
    EXPECT_EQ(sdl::TextureCache::bucketOf(1e9), sdl::TextureCache::bucketOf(1e12));
}

}  // namespace
