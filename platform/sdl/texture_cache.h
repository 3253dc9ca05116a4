#pragma once
// Textures of drawings, rasterized once per (drawing, size bucket, variant) and
// kept, so a frame only draws. Buckets step by a factor of sqrt(2) in pixels per
// local unit, rounded up: a drawing is never magnified by more than that step's
// worth of blur, nor rasterized again while a tween scales it within one bucket.
// A drawing asked for at one and the same pixel size for kSteadyFrames frames in a
// row (a backdrop, a prop standing still) also gets a texture of exactly that
// size, so it is copied pixel for pixel instead of stretched each frame; while its
// size keeps changing (a zoom) it stays with its bucket.
// For renderers that turn and stretch on the processor (SDL's software renderer
// fills a turned quad pixel by pixel every frame through its general blitter), a
// drawing can also be had already taken through a frame's linear map (rotation,
// scale, skew), resampled from its bucket's raster (nearest pixel, as SDL's
// software renderer samples) and then only blended. The map is quantized (turn,
// scales, shear) so that a point moves by about half a pixel at most: a prop
// standing turned makes one raster, a turn in progress one every frame or few;
// those unused for kTransientFrames frames go.
// Past a memory budget the textures unused for the longest are dropped (never one
// used in the current frame).
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/sdl/art.h"
#include "platform/sdl/blend.h"
#include "runtime/geometry.h"

namespace sdl {

class TextureCache {
public:
    enum class Variant : std::uint8_t { normal, silhouette };  // silhouette: white, same alpha

    TextureCache(SDL_Renderer* renderer, std::filesystem::path artDir, std::size_t budgetBytes = std::size_t(384) << 20);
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
    // Marks the end of a frame and keeps the cache within its budget.
    void endFrame();

    // Whether every pixel of a texture made here is opaque (a backdrop, say), so it
    // may be copied without blending.
    bool opaque(const SDL_Texture* t) const { return opaque_.contains(t); }
    // A number no other texture made here has had, so a frame can tell a texture
    // from another made later at the same address; 0 for one not made here.
    std::uint64_t serial(const SDL_Texture* t) const;
    // Which runs of its rows are clear, opaque or in between, worked out on the
    // first call (its pixels must be readable: where the processor draws); null
    // for a texture not made here.
    const Coverage* coverage(SDL_Texture* t);

    void setReportMissing(bool on) { reportMissing_ = on; }
    std::size_t rasterizations() const { return rasterizations_; }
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

    Item& item(std::string_view name);
    Entry make(const Drawing& d, int width, int height, Variant variant);
    Entry& entry(Item& it, const Key& key, int width, int height);
    SDL_Texture* upload(SDL_Surface& surface, Entry& e);
    void made(SDL_Texture* t);
    void destroy(SDL_Texture* t);

    SDL_Renderer* renderer_;
    std::filesystem::path dir_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::size_t rasterizations_ = 0;
    std::size_t resamples_ = 0, resampledPixels_ = 0;
    std::uint64_t frame_ = 1;
    int maxW_ = 8192, maxH_ = 8192;
    bool reportMissing_ = false;
    bool software_ = false;
    std::map<std::string, Item, std::less<>> items_;
    std::set<const SDL_Texture*> opaque_;
    struct Info {
        std::uint64_t serial = 0;
        std::unique_ptr<Coverage> coverage;
    };
    std::unordered_map<const SDL_Texture*, Info> info_;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace sdl
