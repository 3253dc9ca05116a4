#pragma once
// Textures of drawings, rasterized once per (drawing, size bucket, variant) and
// kept, so a frame only draws. Buckets step by a factor of sqrt(2) in pixels per
// local unit, rounded up: a drawing is never magnified by more than that step's
// worth of blur, nor rasterized again while a tween scales it within one bucket.
// A drawing asked for at one and the same pixel size for kSteadyFrames frames in a
// row (a backdrop, a prop standing still) also gets a texture of exactly that
// size, so it is copied pixel for pixel instead of stretched each frame; while its
// size keeps changing (a zoom) it stays with its bucket. The first texture of a
// drawing (of a variant) is made at its exact size at once: most drawings come on
// stage standing, and a backdrop would otherwise be rasterized twice, the second
// time in the middle of the scene. A zoom that brings a drawing in costs that one
// raster more, then goes on with its buckets.
// For renderers that turn and stretch on the processor (SDL's software renderer
// fills a turned quad pixel by pixel every frame through its general blitter), a
// drawing can also be had already taken through a frame's linear map (rotation,
// scale, skew), resampled from its bucket's raster (nearest pixel, as SDL's
// software renderer samples) and then only blended. The map is quantized (turn,
// scales, shear) so that a point moves by about half a pixel at most: a prop
// standing turned makes one raster, a turn in progress one every frame or few;
// those unused for kTransientFrames frames go.
// Past a memory budget the textures unused for the longest are dropped, but never
// one used within the last kRecentFrames: a cat's poses come round again within a
// second or so, and dropping one would rasterize it again and again. A scene that
// needs more than the budget keeps what it uses.
//
// Rasterizing is the slow part, so it is kept off a frame's path two ways:
//  - prefetch: the textures a frame is about to ask for, rasterized on worker
//    threads side by side and then uploaded on the calling (renderer's) thread;
//  - want / rasterizeNext: drawings likely to show soon (every pose of every clip
//    on stage), rasterized one at a time in the player's idle time between frames.
// Rasters are made by SDL_image's SVG loader, which keeps its parser and
// rasterizer per call and shares nothing but SDL's pixel-format list (under
// SDL's own lock), so documents may be rasterized on several threads at once.
// PNGs are converted on the calling thread: conversion writes to the source
// surface's blit map.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sdl/art.h"
#include "platform/sdl/blend.h"
#include "runtime/geometry.h"

namespace sdl {

class TextureCache {
public:
    enum class Variant : std::uint8_t { normal, silhouette };  // silhouette: white, same alpha

    // The budget holds a scene's drawings (a few layered backdrops, two cats in
    // every pose, a dozen props) with room for the next scene's first ones.
    static constexpr std::size_t kDefaultBudget = std::size_t(64) << 20;
    TextureCache(SDL_Renderer* renderer, std::filesystem::path artDir, std::size_t budgetBytes = kDefaultBudget);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The drawing as read from disk, read on first use; null when missing (then said
    // once on stderr if setReportMissing is on).
    const Drawing* drawing(std::string_view name);
    // A texture of the drawing for `pixelsPerUnit` screen pixels per local unit;
    // null when the drawing is missing or cannot be rasterized.
    SDL_Texture* texture(std::string_view name, double pixelsPerUnit, Variant variant = Variant::normal);
    // An upright texture of an SVG drawing taken through `linear` (its a, b, c, d:
    // screen pixels per local unit; its translation is ignored), with where its
    // top-left pixel lies from the registration point's pixel. Nothing for a PNG,
    // a missing drawing, a singular map, or a result larger than kMaxTransformedPixels.
    struct Placed {
        SDL_Texture* texture = nullptr;
        int dx = 0, dy = 0;
    };
    std::optional<Placed> transformed(std::string_view name, const rt::Matrix& linear, Variant variant = Variant::normal);
    static constexpr long kMaxTransformedPixels = 512L * 512L;
    // Frames a transformed raster is kept unused.
    static constexpr std::uint64_t kTransientFrames = 3;
    // Bytes of rasters a frame must make itself before it takes the wished-for
    // poses along (about a quarter of a 1280 x 720 backdrop).
    static constexpr std::size_t kAlongFrom = std::size_t(1) << 20;
    // Frames a texture is kept unused however full the cache is.
    static constexpr std::uint64_t kRecentFrames = 120;

    // What a frame will ask for: texture(name, pixelsPerUnit, variant), or, with
    // `linear`, transformed(name, *linear, variant) (whose raster is resampled
    // from a bucket's) and texture() where that gives nothing, as the renderer
    // does. The name must outlive prefetch.
    struct Request {
        std::string_view name;
        double pixelsPerUnit = 1;
        Variant variant = Variant::normal;
        std::optional<rt::Matrix> linear;
    };
    // Makes every texture the requests will be given, in order, that is not made
    // yet: the same ones, of the same pixels, as asking for them one by one would
    // (counting the sizes asked for in this frame the same way too). SVGs are
    // rasterized on up to `workers()` threads at once; all uploads happen here.
    void prefetch(std::span<const Request> requests);
    // A drawing of more pixels than this is rasterized by prefetch in bands of
    // rows (art.h), each on a thread of its own, so that a backdrop does not keep
    // one thread busy while the others wait (a scene's first frame).
    static constexpr long kBandPixels = 64L * 1024L;
    // Threads prefetch uses at most (1: all on the calling thread).
    void setWorkers(unsigned n) { workers_ = std::max(1u, n); }
    unsigned workers() const { return workers_; }

    // The drawing is likely to be shown soon at `pixelsPerUnit` (a pose of a clip
    // on stage at its current scale); one size per drawing, the latest asked.
    // Wishes not renewed for kWantFrames frames are forgotten. `zooming`: it
    // comes on changing its scale, so its bucket's raster is the one wanted.
    void want(std::string_view name, double pixelsPerUnit, bool zooming = false);
    static constexpr std::uint64_t kWantFrames = 60;
    // A zoom in progress has the next bucket it reaches within this many frames,
    // at its pace of the last frame, rasterized between frames.
    static constexpr int kZoomAheadFrames = 4;
    // Rasterizes one wanted drawing that is missing, in the order first wanted:
    // the texture texture() would make for it now (while its scale changes, its
    // bucket's). When none is missing, the next bucket a zoom comes to; then the exact texture of a size held for
    // kSteadyFrames / 2 frames, which texture() then takes. False when nothing is
    // left to do (or the cache is at its budget, which idle work must not push out).
    bool rasterizeNext();
    std::size_t wanted() const { return wants_.size(); }
    // Marks the end of a frame and keeps the cache within its budget.
    void endFrame();
    // Forgets every drawing and texture (the files changed): each is read again
    // when next asked for. No texture handed out before may be used after.
    void clear();

    // Whether every pixel of a texture made here is opaque (a backdrop, say), so it
    // may be copied without blending.
    bool opaque(const SDL_Texture* t) const;
    // What composing a frame needs of a texture made here, in one look-up (all
    // zero for another):
    //  - serial: a number no other texture made here has had, so a frame can tell
    //    a texture from another made later at the same address;
    //  - opaque, as above;
    //  - coverage: which runs of its rows are clear, opaque or in between, worked
    //    out on the first call (its pixels must be readable: where the processor draws).
    struct Traits {
        std::uint64_t serial = 0;
        bool opaque = false;
        const Coverage* coverage = nullptr;
    };
    Traits traits(SDL_Texture* t);

    void setReportMissing(bool on) { reportMissing_ = on; }
    std::size_t rasterizations() const { return rasterizations_; }
    // Of those, made by prefetch and by rasterizeNext; the rest were made while drawing.
    std::size_t prefetched() const { return prefetched_; }
    std::size_t rasterizedIdle() const { return rasterizedIdle_; }
    // Transformed rasters made, and their pixels.
    std::size_t resamples() const { return resamples_; }
    std::size_t resampledPixels() const { return resampledPixels_; }
    std::size_t bytes() const { return bytes_; }
    std::size_t textures() const;

    // The bucket of a scale, and the scale a bucket stands for.
    static int bucketOf(double pixelsPerUnit);
    static constexpr int kSteadyFrames = 30;
    static double scaleOf(int bucket);

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
        int dx = 0, dy = 0;  // transformed: top-left from the registration point
    };
    enum class Kind : std::uint8_t { bucket, exact, transformed };
    // bucket: (kind, bucket); exact: (kind, width, height);
    // transformed: (kind, a, b, c, d) in quantization steps; then the variant.
    using Key = std::tuple<Kind, int, int, int, int, Variant>;
    struct Seen {
        std::uint64_t lastFrame = 0;
        int frames = 0;  // consecutive frames asked for at this size
    };
    struct Item {
        std::unique_ptr<Drawing> drawing;  // null: missing
        std::map<Key, Entry> textures;
        std::map<Key, Seen> sizes;  // exact sizes asked for lately
    };
    // A texture to have: its key and pixel size.
    struct Plan {
        Key key;
        int width = 0, height = 0;
    };
    // A raster made away from the renderer, ready to upload: in ARGB8888.
    struct Raster {
        SurfacePtr surface;
        bool opaque = false;
        // Or, made in bands: each with the row it starts at, uploaded as they are.
        std::vector<std::pair<int, SurfacePtr>> bands;
        int width = 0, height = 0;  // of the whole, with bands
    };
    struct Want {
        double pixelsPerUnit = 1;
        std::uint64_t lastFrame = 0;
        std::uint64_t order = 0;
        bool moving = false;  // asked for at another scale the frame before
        double rate = 1;      // pixelsPerUnit over the frame before's
    };
    // A linear map quantized for transformed(): its key's steps, the map itself,
    // and the box of the drawing's space through it.
    struct Quantized {
        int k[4] = {};
        double a = 0, b = 0, c = 0, d = 0;
        double x = 0, y = 0, width = 0, height = 0;
    };

    Item& item(std::string_view name);
    // The texture texture() gives for the request. `count` marks the exact size as
    // asked for in this frame; `pending` are keys about to be made (a prefetch),
    // taken as made already. Unless `still`, a drawing's first texture is not
    // made at its exact size either.
    Plan plan(Item& it, double pixelsPerUnit, Variant variant, bool count, const std::set<Key>* pending = nullptr,
              bool still = true);
    std::optional<Quantized> quantize(const rt::Rect& space, const rt::Matrix& linear) const;
    Plan bucketPlan(const Drawing& d, int bucket) const;
    static Raster prepare(const Drawing& d, int width, int height, Variant variant);  // any thread, SVGs
    static Raster prepared(SurfacePtr surface, Variant variant);                      // the rest of prepare
    Entry make(const Drawing& d, int width, int height, Variant variant);
    Entry finish(Raster raster);
    Entry& entry(Item& it, const Key& key, int width, int height);
    Entry& insert(Item& it, const Key& key, Entry e);
    SDL_Texture* upload(SDL_Surface& surface, Entry& e);
    SDL_Texture* upload(const Raster& bands, Entry& e);
    void made(SDL_Texture* t);
    void destroy(SDL_Texture* t);

    SDL_Renderer* renderer_;
    std::filesystem::path dir_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::size_t rasterizations_ = 0, prefetched_ = 0, rasterizedIdle_ = 0;
    std::size_t resamples_ = 0, resampledPixels_ = 0;
    std::uint64_t frame_ = 1;
    int maxW_ = 8192, maxH_ = 8192;
    bool reportMissing_ = false;
    bool toldOfLimit_ = false;  // that a drawing was larger than the renderer holds
    bool software_ = false;
    unsigned workers_ = 1;
    std::map<std::string, Item, std::less<>> items_;
    struct Info {
        std::uint64_t serial = 0;
        bool opaque = false;
        std::unique_ptr<Coverage> coverage;
    };
    std::unordered_map<const SDL_Texture*, Info> info_;
    std::uint64_t nextSerial_ = 1;
    std::map<std::string, Want, std::less<>> wants_;
    std::uint64_t wantOrder_ = 0;
};

}  // namespace sdl
