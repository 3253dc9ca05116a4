#include "platform/sdl/texture_cache.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "test_stage.h"

namespace {

using Variant = sdl::TextureCache::Variant;
using Request = sdl::TextureCache::Request;

// A cache on SDL's software renderer over a plain surface: no window, and its
// textures' pixels can be read back.
struct OffscreenCache {
    explicit OffscreenCache(const std::filesystem::path& art, std::size_t budget = std::size_t(64) << 20) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        cache = std::make_unique<sdl::TextureCache>(renderer, art, budget);
    }
    ~OffscreenCache() {
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::TextureCache> cache;
};

// Width, height and every pixel of a streaming texture; empty for none.
std::vector<Uint32> pixelsOf(SDL_Texture* t, int* w = nullptr) {
    if (!t) return {};
    int tw = 0, th = 0, pitch = 0;
    void* px = nullptr;
    if (SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0 || SDL_LockTexture(t, nullptr, &px, &pitch) != 0) return {};
    std::vector<Uint32> out{Uint32(tw), Uint32(th)};
    for (int y = 0; y < th; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(px) + std::ptrdiff_t(y) * pitch);
        out.insert(out.end(), row, row + tw);
    }
    SDL_UnlockTexture(t);
    if (w) *w = tw;
    return out;
}

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Shapes with edges and gradients, so that a raster of another size or
        // another document would not match pixel for pixel.
        svg("disc", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 -50 100 100">
                         <circle r="45" fill="#c03020"/><rect x="-10" y="-40" width="20" height="70" fill="#2040c0"/></svg>)");
        svg("wide", R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 300 100">
                         <defs><linearGradient id="g" x2="100%"><stop offset="0%" stop-color="#ff0"/>
                         <stop offset="100%" stop-color="#08f"/></linearGradient></defs>
                         <rect width="300" height="100" fill="url(#g)"/></svg>)svg");
        svg("leaf", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-20 -60 40 60">
                         <path d="M0 0 C-25 -20 -15 -50 0 -60 C15 -50 25 -20 0 0z" fill="#3a3"/></svg>)");
        SDL_Surface* g = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(g, nullptr, SDL_MapRGBA(g->format, 0, 255, 0, 128));
        IMG_SavePNG(g, (art_.path() / "tile.png").c_str());
        SDL_FreeSurface(g);
    }
    void svg(const char* name, const char* text) { std::ofstream(art_.path() / (std::string(name) + ".svg")) << text; }

    // What the frame then asks for, as the renderer does.
    static std::vector<std::vector<Uint32>> ask(sdl::TextureCache& cache, const std::vector<Request>& requests) {
        std::vector<std::vector<Uint32>> got;
        for (const Request& r : requests) {
            const auto placed = r.linear ? cache.transformed(r.name, *r.linear, r.variant) : std::nullopt;
            got.push_back(pixelsOf(placed ? placed->texture : cache.texture(r.name, r.pixelsPerUnit, r.variant)));
        }
        return got;
    }

    sdltest::TempDir art_;
};

Request req(std::string_view name, double pixelsPerUnit, Variant variant = Variant::normal,
            std::optional<rt::Matrix> linear = std::nullopt) {
    return {name, pixelsPerUnit, variant, linear};
}

rt::Matrix turned(double degrees, double scale) {
    const double r = degrees * 3.14159265358979 / 180;
    return {scale * std::cos(r), scale * std::sin(r), -scale * std::sin(r), scale * std::cos(r), 0, 0};
}

TEST_F(TextureCacheTest, ADrawingLargerThanTheRendererHoldsIsMadeAtTheLargestSizeAndSaidSoOnce) {
    svg("strip", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1000 5">
                      <rect width="1000" height="5" fill="#c03020"/></svg>)");
    OffscreenCache c(art_.path());
    testing::internal::CaptureStderr();
    int w = 0;
    EXPECT_FALSE(pixelsOf(c.cache->texture("strip", 2), &w).empty());
    EXPECT_EQ(w, 2000);
    EXPECT_FALSE(pixelsOf(c.cache->texture("strip", 10), &w).empty());
    EXPECT_EQ(w, 8192);
    EXPECT_FALSE(pixelsOf(c.cache->texture("strip", 20), &w).empty());
    EXPECT_EQ(w, 8192);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("larger than 8192x8192 pixels"), std::string::npos) << said;
    EXPECT_EQ(said.find("storybook:"), said.rfind("storybook:")) << said;
}

TEST_F(TextureCacheTest, AfterClearingADrawingChangedOnDiskIsReadAgain) {
    OffscreenCache c(art_.path());
    const std::vector<Uint32> before = pixelsOf(c.cache->texture("disc", 0.5));
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(c.cache->drawing("gone"), nullptr);
    svg("disc", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 -50 100 100"><circle r="45" fill="#20c030"/></svg>)");
    svg("gone", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10"/></svg>)");
    EXPECT_EQ(pixelsOf(c.cache->texture("disc", 0.5)), before) << "kept until cleared";
    c.cache->clear();
    EXPECT_EQ(c.cache->bytes(), 0u);
    const std::vector<Uint32> after = pixelsOf(c.cache->texture("disc", 0.5));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(after, before);
    EXPECT_NE(c.cache->drawing("gone"), nullptr) << "a drawing missing before is looked for again";
}

TEST_F(TextureCacheTest, PrefetchMakesWhatAskingOneByOneWouldOfTheSamePixels) {
    // Frames of requests: first sights, the same drawing twice in a frame at two
    // scales, a silhouette, a PNG, turned drawings, duplicates, a drawing that
    // does not exist, then sizes that move on (a zoom) and come back.
    const std::vector<std::vector<Request>> frames = {
        {req("wide", 2.4), req("disc", 1.3), req("disc", 0.6), req("disc", 1.3, Variant::silhouette),
         req("nothing_here", 1.0), req("tile", 3.0), req("leaf", 1, Variant::normal, turned(30, 1.5)), req("wide", 2.4),
         req("tile", 3.0, Variant::silhouette)},
        {req("wide", 2.5), req("disc", 1.7), req("disc", 0.6), req("leaf", 1, Variant::normal, turned(31, 1.5)),
         req("leaf", 2.2)},
        {req("wide", 2.6), req("disc", 1.3), req("nothing_here", 1.0), req("leaf", 2.2, Variant::silhouette),
         // Too large to turn ahead, and a PNG, which is never turned ahead: as upright ones.
         req("wide", 3.1, Variant::normal, turned(10, 3.1)), req("tile", 2.0, Variant::normal, turned(10, 2.0))},
    };
    OffscreenCache serial(art_.path()), batched(art_.path());
    batched.cache->setWorkers(4);  // threads even where the machine has one core
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const auto expected = ask(*serial.cache, frames[f]);
        batched.cache->prefetch(frames[f]);
        const std::size_t made = batched.cache->rasterizations();
        const auto got = ask(*batched.cache, frames[f]);
        EXPECT_EQ(batched.cache->rasterizations(), made) << "frame " << f << ": everything asked for was made";
        EXPECT_EQ(made, serial.cache->rasterizations()) << "frame " << f;
        EXPECT_EQ(batched.cache->textures(), serial.cache->textures()) << "frame " << f;
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].size(), expected[i].size()) << "frame " << f << ", request " << i;
            EXPECT_TRUE(got[i] == expected[i]) << "frame " << f << ", request " << i << " differs";
        }
        EXPECT_TRUE(got[0].size() > 2) << "the drawings are there";
        serial.cache->endFrame();
        batched.cache->endFrame();
    }
    // Asked again, nothing is made twice.
    const std::size_t made = batched.cache->rasterizations();
    batched.cache->prefetch(frames[2]);
    batched.cache->prefetch(frames[2]);
    EXPECT_EQ(batched.cache->rasterizations(), made);
}

TEST_F(TextureCacheTest, PrefetchOnOneThreadAndOnManyAgree) {
    std::vector<Request> many;
    for (int i = 0; i < 24; ++i) many.push_back(req(i % 2 ? "disc" : "wide", 0.5 + 0.1 * i));
    OffscreenCache one(art_.path()), several(art_.path());
    one.cache->setWorkers(1);
    several.cache->setWorkers(8);
    one.cache->prefetch(many);
    several.cache->prefetch(many);
    EXPECT_EQ(one.cache->rasterizations(), several.cache->rasterizations());
    EXPECT_TRUE(ask(*one.cache, many) == ask(*several.cache, many));
}

TEST_F(TextureCacheTest, IdleTimeRasterizesWishesOneAtATimeInTheOrderWished) {
    OffscreenCache c(art_.path());
    sdl::TextureCache& cache = *c.cache;
    cache.want("leaf", 1.5);
    cache.want("nothing_here", 1.0);
    cache.want("disc", 1.2);
    cache.want("leaf", 1.5);  // again: no second wish
    EXPECT_EQ(cache.wanted(), 3u);
    ASSERT_TRUE(cache.rasterizeNext());
    EXPECT_EQ(cache.textures(), 1u);
    // The first wished for came first: asking for it now makes nothing.
    int w = 0;
    pixelsOf(cache.texture("leaf", 1.5), &w);
    EXPECT_EQ(w, 60);
    EXPECT_EQ(cache.rasterizations(), 1u);
    ASSERT_TRUE(cache.rasterizeNext());
    EXPECT_FALSE(cache.rasterizeNext()) << "the missing drawing is skipped; nothing is left";
    EXPECT_EQ(cache.rasterizations(), 2u);
    pixelsOf(cache.texture("disc", 1.2), &w);
    EXPECT_NEAR(w, 120, 1) << "its exact size, as a first sight (SDL_image rounds up)";
    EXPECT_EQ(cache.rasterizations(), 2u);
    cache.endFrame();

    // Wishes not renewed are forgotten; renewed ones stay.
    for (std::uint64_t f = 0; f <= sdl::TextureCache::kWantFrames + 1; ++f) {
        cache.want("disc", 1.2);
        cache.endFrame();
    }
    EXPECT_EQ(cache.wanted(), 1u);
    EXPECT_FALSE(cache.rasterizeNext());
}

TEST_F(TextureCacheTest, IdleTimeFollowsTheScaleAndStaysWithinTheBudget) {
    // A drawing wished for while its scale changes gets its bucket's raster,
    // which is what it is then drawn from.
    OffscreenCache c(art_.path());
    sdl::TextureCache& cache = *c.cache;
    cache.texture("disc", 1.0);  // seen before at another size
    for (int f = 0; f < 3; ++f) {
        cache.want("wide", 0.8 + 0.02 * f);
        cache.endFrame();
    }
    ASSERT_TRUE(cache.rasterizeNext());
    EXPECT_FALSE(cache.rasterizeNext());
    const std::size_t made = cache.rasterizations();
    int w = 0;
    pixelsOf(cache.texture("wide", 0.85), &w);
    EXPECT_EQ(w, 300) << "the bucket of 0.75 to 1";
    EXPECT_EQ(cache.rasterizations(), made);

    // A size held for half the steady time gets its own texture in idle time,
    // which is drawn from as soon as it is there.
    for (int f = 0; f < sdl::TextureCache::kSteadyFrames / 2; ++f) {
        EXPECT_EQ(pixelsOf(cache.texture("wide", 0.85), &w).empty(), false);
        cache.endFrame();
    }
    ASSERT_TRUE(cache.rasterizeNext());
    pixelsOf(cache.texture("wide", 0.85), &w);
    EXPECT_EQ(w, 255);
    EXPECT_EQ(cache.rasterizations(), made + 1);

    // Idle work does not fill a cache past its budget.
    OffscreenCache small(art_.path(), 1);
    small.cache->want("disc", 1.0);
    small.cache->want("leaf", 1.0);
    EXPECT_TRUE(small.cache->rasterizeNext());
    EXPECT_FALSE(small.cache->rasterizeNext());
    EXPECT_EQ(small.cache->textures(), 1u);
}

TEST_F(TextureCacheTest, AZoomHasTheNextBucketItComesToMadeInIdleTime) {
    // Drawn at 0.8, then 0.9 (an eighth more a frame): within a few frames it
    // reaches the next bucket up, which idle time makes before it does; a
    // slow zoom, staying in its bucket for longer, gets nothing ahead.
    OffscreenCache c(art_.path());
    sdl::TextureCache& cache = *c.cache;
    for (const double s : {0.8, 0.9}) {
        cache.want("wide", s);
        cache.texture("wide", s);
        cache.endFrame();
    }
    ASSERT_TRUE(cache.rasterizeNext());
    const std::size_t made = cache.rasterizations();
    int w = 0;
    pixelsOf(cache.texture("wide", 1.2), &w);
    EXPECT_EQ(w, 424) << "the bucket of 1 to 1.41";
    EXPECT_EQ(cache.rasterizations(), made);

    OffscreenCache slow(art_.path());
    for (const double s : {0.8, 0.801}) {
        slow.cache->want("wide", s);
        slow.cache->texture("wide", s);
        slow.cache->endFrame();
    }
    EXPECT_FALSE(slow.cache->rasterizeNext());
}

TEST_F(TextureCacheTest, PastItsBudgetTheCacheDropsOnlyWhatWasNotUsedLately) {
    // A budget of one byte: every texture is over it, yet none used within the
    // recent frames goes, and those left unused longer go oldest first.
    OffscreenCache c(art_.path(), 1);
    sdl::TextureCache& cache = *c.cache;
    ASSERT_NE(cache.texture("disc", 1.0), nullptr);
    cache.endFrame();
    ASSERT_NE(cache.texture("leaf", 1.0), nullptr);
    for (std::uint64_t f = 0; f < sdl::TextureCache::kRecentFrames; ++f) {
        cache.texture("wide", 1.0);  // the one in use every frame
        cache.endFrame();
    }
    EXPECT_EQ(cache.textures(), 3u) << "nothing is old enough yet";
    cache.texture("wide", 1.0);
    cache.endFrame();
    EXPECT_EQ(cache.textures(), 2u) << "the disc, unused for longest, goes";
    const std::size_t made = cache.rasterizations();
    cache.texture("leaf", 1.0);
    EXPECT_EQ(cache.rasterizations(), made) << "the leaf was kept";
    cache.endFrame();
    for (std::uint64_t f = 0; f <= sdl::TextureCache::kRecentFrames; ++f) {
        cache.texture("wide", 1.0);
        cache.endFrame();
    }
    EXPECT_EQ(cache.textures(), 1u);
    cache.texture("wide", 1.0);
    EXPECT_EQ(cache.rasterizations(), made) << "what is in use is never dropped";
}

}  // namespace
