#include "platform/sdl/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sdl {

namespace {
constexpr int kMinBucket = -16;  // 1/256 pixel per unit
constexpr int kMaxBucket = 12;   // 64 pixels per unit
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path artDir, std::size_t budgetBytes)
    : renderer_(renderer), dir_(std::move(artDir)), budget_(budgetBytes) {
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        if (info.max_texture_width > 0) maxW_ = info.max_texture_width;
        if (info.max_texture_height > 0) maxH_ = info.max_texture_height;
    }
}

TextureCache::~TextureCache() {
    for (auto& [name, item] : items_)
        for (auto& [key, e] : item.textures) SDL_DestroyTexture(e.texture);
}

int TextureCache::bucketOf(double pixelsPerUnit) {
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) return kMinBucket;
    // Tiny slack so that exact steps (1.0, 2.0) stay in their own bucket despite rounding.
    const double k = std::ceil(2 * std::log2(pixelsPerUnit) - 1e-9);
    return static_cast<int>(std::clamp(k, double(kMinBucket), double(kMaxBucket)));
}

double TextureCache::scaleOf(int bucket) { return std::exp2(bucket / 2.0); }

std::size_t TextureCache::textures() const {
    std::size_t n = 0;
    for (const auto& [name, item] : items_) n += item.textures.size();
    return n;
}

namespace {

bool everyPixelOpaque(const SDL_Surface& s) {
    if (s.format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(&s)) return false;
    for (int y = 0; y < s.h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s.pixels) + std::ptrdiff_t(y) * s.pitch;
        for (int x = 0; x < s.w; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

}  // namespace

TextureCache::Item& TextureCache::item(std::string_view name) {
    auto it = items_.find(name);
    if (it != items_.end()) return it->second;
    Item fresh;
    std::string error;
    fresh.drawing = loadDrawing(dir_, name, &error);
    if (!fresh.drawing && reportMissing_) std::fprintf(stderr, "storybook: drawing %s\n", error.c_str());
    return items_.emplace(std::string(name), std::move(fresh)).first->second;
}

const Drawing* TextureCache::drawing(std::string_view name) { return item(name).drawing.get(); }

TextureCache::Entry TextureCache::make(const Drawing& d, int w, int h, Variant variant) {
    SurfacePtr surface = rasterize(d, w, h);
    ++rasterizations_;
    if (!surface) return {};
    if (variant == Variant::silhouette) whiten(*surface);
    Entry e;
    e.texture = SDL_CreateTextureFromSurface(renderer_, surface.get());
    if (!e.texture) return {};
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    e.bytes = std::size_t(surface->w) * std::size_t(surface->h) * 4;
    if (everyPixelOpaque(*surface)) opaque_.insert(e.texture);
    return e;
}

TextureCache::Entry& TextureCache::entry(Item& it, const Key& key, int w, int h) {
    auto found = it.textures.find(key);
    if (found == it.textures.end()) {
        // A failed raster is kept as an empty entry too, so it is not retried every frame.
        found = it.textures.emplace(key, make(*it.drawing, w, h, std::get<2>(key))).first;
        bytes_ += found->second.bytes;
    }
    found->second.lastUsed = frame_;
    return found->second;
}

SDL_Texture* TextureCache::texture(std::string_view name, double pixelsPerUnit, Variant variant) {
    Item& it = item(name);
    if (!it.drawing) return nullptr;
    const Drawing& d = *it.drawing;
    // A PNG has only its own pixels: one texture whatever the scale.
    if (d.format == Drawing::Format::png)
        return entry(it, {0, 0, variant}, static_cast<int>(d.space.width), static_cast<int>(d.space.height)).texture;

    // The largest raster the renderer takes.
    const double limit = std::min(maxW_ / d.space.width, maxH_ / d.space.height);
    const double exact = std::min(pixelsPerUnit, limit);
    const int ew = std::max(1, static_cast<int>(std::lround(d.space.width * exact)));
    const int eh = std::max(1, static_cast<int>(std::lround(d.space.height * exact)));
    const Key exactKey{ew, eh, variant};
    Seen& seen = it.sizes[exactKey];
    if (seen.lastFrame != frame_) {
        seen.frames = seen.lastFrame + 1 == frame_ ? seen.frames + 1 : 1;
        seen.lastFrame = frame_;
    }
    if (seen.frames >= kSteadyFrames || it.textures.contains(exactKey)) return entry(it, exactKey, ew, eh).texture;

    const int bucket = bucketOf(pixelsPerUnit);
    const double s = std::min(scaleOf(bucket), limit);
    const int w = std::max(1, static_cast<int>(std::lround(d.space.width * s)));
    const int h = std::max(1, static_cast<int>(std::lround(d.space.height * s)));
    return entry(it, {bucket, 0, variant}, w, h).texture;
}

void TextureCache::endFrame() {
    while (bytes_ > budget_) {
        Item* oldestItem = nullptr;
        std::map<Key, Entry>::iterator oldest;
        for (auto& [name, item] : items_)
            for (auto e = item.textures.begin(); e != item.textures.end(); ++e)
                if (e->second.texture && e->second.lastUsed < frame_ &&
                    (!oldestItem || e->second.lastUsed < oldest->second.lastUsed)) {
                    oldestItem = &item;
                    oldest = e;
                }
        if (!oldestItem) break;
        bytes_ -= oldest->second.bytes;
        opaque_.erase(oldest->second.texture);
        SDL_DestroyTexture(oldest->second.texture);
        oldestItem->textures.erase(oldest);
    }
    // Sizes not asked for in this frame start their count again when they come back.
    for (auto& [name, item] : items_)
        std::erase_if(item.sizes, [this](const auto& kv) { return kv.second.lastFrame < frame_; });
    ++frame_;
}

}  // namespace sdl
