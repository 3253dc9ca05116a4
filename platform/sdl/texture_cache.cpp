#include "platform/sdl/texture_cache.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>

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
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    workers_ = std::max(1u, std::thread::hardware_concurrency());
}

TextureCache::~TextureCache() {
    for (auto& [name, item] : items_)
        for (auto& [key, e] : item.textures)
            if (e.texture) SDL_DestroyTexture(e.texture);
}

void TextureCache::clear() {
    for (auto& [name, item] : items_)
        for (auto& [key, e] : item.textures)
            if (e.texture) SDL_DestroyTexture(e.texture);
    items_.clear();
    info_.clear();
    wants_.clear();
    bytes_ = 0;
}

void TextureCache::made(SDL_Texture* t) {
    if (t) info_[t] = Info{nextSerial_++, false, nullptr};
}

void TextureCache::destroy(SDL_Texture* t) {
    if (!t) return;
    info_.erase(t);
    SDL_DestroyTexture(t);
}

bool TextureCache::opaque(const SDL_Texture* t) const {
    const auto it = info_.find(t);
    return it != info_.end() && it->second.opaque;
}

TextureCache::Traits TextureCache::traits(SDL_Texture* t) {
    const auto it = info_.find(t);
    if (it == info_.end()) return {};
    Info& info = it->second;
    if (!info.coverage) {
        Uint32 format = 0;
        int access = 0, w = 0, h = 0;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_QueryTexture(t, &format, &access, &w, &h) == 0 && format == SDL_PIXELFORMAT_ARGB8888 &&
            access == SDL_TEXTUREACCESS_STREAMING && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
            info.coverage = std::make_unique<Coverage>(coverageOf(pixels, pitch, w, h));
            SDL_UnlockTexture(t);
        }
    }
    return {info.serial, info.opaque, info.coverage.get()};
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

SDL_Texture* TextureCache::upload(SDL_Surface& surface, Entry& e) {
    // In the 32-bit layout windows and SDL's software renderer use, blending onto
    // the screen takes its fast path instead of swizzling every pixel.
    SurfacePtr argb;
    SDL_Surface* from = &surface;
    if (surface.format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb.reset(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0));
        if (argb) from = argb.get();
    }
    if (software_) {
        // Streaming: the software renderer does not run-length encode those on
        // each change of their modulation, and their pixels can be read (blend.h).
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, from->w, from->h);
        if (e.texture && SDL_UpdateTexture(e.texture, nullptr, from->pixels, from->pitch) != 0) {
            SDL_DestroyTexture(e.texture);
            e.texture = nullptr;
        }
    } else {
        e.texture = SDL_CreateTextureFromSurface(renderer_, from);
    }
    if (!e.texture) return nullptr;
    made(e.texture);
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    e.bytes += std::size_t(surface.w) * std::size_t(surface.h) * 4;
    return e.texture;
}

SDL_Texture* TextureCache::upload(const Raster& r, Entry& e) {
    // Straight from the bands: a raster of that size is not put together and copied again.
    const SDL_TextureAccess access = software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, r.width, r.height);
    if (!e.texture) return nullptr;
    for (const auto& [row, band] : r.bands) {
        const SDL_Rect at{0, row, band->w, band->h};
        if (SDL_UpdateTexture(e.texture, &at, band->pixels, band->pitch) != 0) {
            SDL_DestroyTexture(e.texture);
            e.texture = nullptr;
            return nullptr;
        }
    }
    made(e.texture);
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    e.bytes += std::size_t(r.width) * std::size_t(r.height) * 4;
    return e.texture;
}

TextureCache::Raster TextureCache::prepare(const Drawing& d, int w, int h, Variant variant) {
    return prepared(rasterize(d, w, h), variant);
}

TextureCache::Raster TextureCache::prepared(SurfacePtr surface, Variant variant) {
    Raster r;
    if (!surface) return r;
    if (variant == Variant::silhouette) whiten(*surface);
    r.opaque = everyPixelOpaque(*surface);
    // The layout upload() wants, converted here so that it is off the renderer's thread too.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SurfacePtr argb(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (argb) surface = std::move(argb);
    }
    r.surface = std::move(surface);
    return r;
}

TextureCache::Entry TextureCache::finish(Raster raster) {
    if (!raster.surface && raster.bands.empty()) return {};
    Entry e;
    if (!(raster.surface ? upload(*raster.surface, e) : upload(raster, e))) return {};
    if (raster.opaque) info_[e.texture].opaque = true;
    return e;
}

TextureCache::Entry TextureCache::make(const Drawing& d, int w, int h, Variant variant) {
    ++rasterizations_;
    return finish(prepare(d, w, h, variant));
}

TextureCache::Entry& TextureCache::insert(Item& it, const Key& key, Entry e) {
    Entry& made = it.textures.emplace(key, std::move(e)).first->second;
    bytes_ += made.bytes;
    return made;
}

TextureCache::Entry& TextureCache::entry(Item& it, const Key& key, int w, int h) {
    auto found = it.textures.find(key);
    // A failed raster is kept as an empty entry too, so it is not retried every frame.
    Entry& e = found != it.textures.end() ? found->second : insert(it, key, make(*it.drawing, w, h, std::get<5>(key)));
    e.lastUsed = frame_;
    return e;
}

TextureCache::Plan TextureCache::bucketPlan(const Drawing& d, int bucket) const {
    const double limit = std::min(maxW_ / d.space.width, maxH_ / d.space.height);
    const double s = std::min(scaleOf(bucket), limit);
    return {{Kind::bucket, bucket, 0, 0, 0, Variant::normal},
            std::max(1, static_cast<int>(std::lround(d.space.width * s))),
            std::max(1, static_cast<int>(std::lround(d.space.height * s)))};
}

TextureCache::Plan TextureCache::plan(Item& it, double pixelsPerUnit, Variant variant, bool count,
                                      const std::set<Key>* pending, bool still) {
    const Drawing& d = *it.drawing;
    // A PNG has only its own pixels: one texture whatever the scale.
    if (d.format == Drawing::Format::png)
        return {{Kind::bucket, 0, 0, 0, 0, variant}, static_cast<int>(d.space.width), static_cast<int>(d.space.height)};
    auto made = [&](const Key& k) { return it.textures.contains(k) || (pending && pending->contains(k)); };

    // The largest raster the renderer takes: past it the drawing is scaled up
    // from that, which whoever runs the player should know of, once.
    const double limit = std::min(maxW_ / d.space.width, maxH_ / d.space.height);
    if (pixelsPerUnit > limit && !toldOfLimit_) {
        toldOfLimit_ = true;
        std::fprintf(stderr,
                     "storybook: drawings larger than %dx%d pixels, the most this renderer holds, are drawn at "
                     "that size and scaled up\n",
                     maxW_, maxH_);
    }
    const double exact = std::min(pixelsPerUnit, limit);
    // Whole pixels rounded up on both axes, so that neither side limits the
    // rasterizer's uniform scale below `exact` (rounding one down would shrink the
    // other and the texture would no longer be copied pixel for pixel).
    const int ew = std::max(1, static_cast<int>(std::ceil(d.space.width * exact - 1e-6)));
    const int eh = std::max(1, static_cast<int>(std::ceil(d.space.height * exact - 1e-6)));
    Plan bucket = bucketPlan(d, bucketOf(pixelsPerUnit));
    std::get<5>(bucket.key) = variant;
    // Where the bucket's raster is of the exact size already, it is the one texture.
    if (bucket.width == ew && bucket.height == eh) return bucket;
    const Plan exactPlan{{Kind::exact, ew, eh, 0, 0, variant}, ew, eh};

    // Frames in a row this size is asked for, this one included.
    int frames = 1;
    if (count) {
        Seen& seen = it.sizes[exactPlan.key];
        if (seen.lastFrame != frame_) {
            seen.frames = seen.lastFrame + 1 == frame_ ? seen.frames + 1 : 1;
            seen.lastFrame = frame_;
        }
        frames = seen.frames;
    } else if (const auto s = it.sizes.find(exactPlan.key); s != it.sizes.end()) {
        const Seen& seen = s->second;
        frames = seen.lastFrame == frame_ ? seen.frames : seen.lastFrame + 1 == frame_ ? seen.frames + 1 : 1;
    }
    auto upright = [&](const Key& k) { return std::get<0>(k) != Kind::transformed && std::get<5>(k) == variant; };
    const bool first = std::none_of(it.textures.begin(), it.textures.end(), [&](const auto& kv) { return upright(kv.first); }) &&
                       !(pending && std::any_of(pending->begin(), pending->end(), upright));
    if ((first && still) || frames >= kSteadyFrames || made(exactPlan.key)) return exactPlan;
    return bucket;
}

SDL_Texture* TextureCache::texture(std::string_view name, double pixelsPerUnit, Variant variant) {
    Item& it = item(name);
    if (!it.drawing) return nullptr;
    const Plan p = plan(it, pixelsPerUnit, variant, true);
    return entry(it, p.key, p.width, p.height).texture;
}

namespace {

// Resampling of `src` (ARGB8888) through the inverse of a linear map into `dst`
// (ARGB8888), taking the nearest source pixel as SDL's own software renderer
// does when it turns or stretches, in 16.16 fixed point. Outside the source is
// clear; `white` keeps only the alpha (a silhouette).
void resample(const void* srcPixels, int srcPitch, int w, int h, void* dstPixels, int dstPitch, int dstW, int dstH,
              double dx, double dy, const double (&inv)[4], const rt::Rect& space, bool white) {
    const double sx = w / space.width, sy = h / space.height;
    // Source pixel coordinates of destination pixel centre (x + 0.5, y + 0.5):
    // u = inv * (dx + x + 0.5, dy + y + 0.5), then into the raster.
    const double ux = inv[0] * sx, uy = inv[2] * sx, vx = inv[1] * sy, vy = inv[3] * sy;
    const double u0 = -space.x * sx, v0 = -space.y * sy;
    constexpr double kOne = 65536;
    const auto* base = static_cast<const Uint8*>(srcPixels);
    const auto stepU = static_cast<std::int64_t>(std::llround(ux * kOne));
    const auto stepV = static_cast<std::int64_t>(std::llround(vx * kOne));
    const Uint32 keep = white ? 0xFF000000u : 0xFFFFFFFFu, add = white ? 0x00FFFFFFu : 0;
    for (int y = 0; y < dstH; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dstPixels) + std::ptrdiff_t(y) * dstPitch);
        const double py = dy + y + 0.5;
        auto u = static_cast<std::int64_t>(std::llround((u0 + ux * (dx + 0.5) + uy * py) * kOne));
        auto v = static_cast<std::int64_t>(std::llround((v0 + vx * (dx + 0.5) + vy * py) * kOne));
        // Only where the sample falls in the raster: u and v in [0, size) for x in [from, to).
        int from = 0, to = dstW;
        auto narrow = [&](std::int64_t start, std::int64_t step, int size) {
            const std::int64_t hi = std::int64_t(size) << 16;  // start + x step in [0, hi)
            if (step == 0) {
                if (start < 0 || start >= hi) to = from;
                return;
            }
            const double a = double(-start) / double(step), b = double(hi - start) / double(step);
            from = std::max(from, static_cast<int>(std::clamp(std::floor(std::min(a, b)), 0.0, double(dstW))));
            to = std::min(to, static_cast<int>(std::clamp(std::ceil(std::max(a, b)) + 1, 0.0, double(dstW))));
        };
        narrow(u, stepU, w);
        narrow(v, stepV, h);
        if (to < from) to = from;
        std::fill(row, row + from, 0u);
        std::fill(row + to, row + dstW, 0u);
        u += stepU * from;
        v += stepV * from;
        for (int x = from; x < to; ++x, u += stepU, v += stepV) {
            const auto x0 = static_cast<int>(u >> 16), y0 = static_cast<int>(v >> 16);
            // The span's ends are rounded outwards: check them one by one.
            if (x0 < 0 || y0 < 0 || x0 >= w || y0 >= h) {
                row[x] = 0;
                continue;
            }
            Uint32 p;
            std::memcpy(&p, base + std::ptrdiff_t(y0) * srcPitch + x0 * 4, 4);
            row[x] = p >> 24 == 0 ? 0 : (p & keep) | add;
        }
    }
}

}  // namespace

std::optional<TextureCache::Quantized> TextureCache::quantize(const rt::Rect& r, const rt::Matrix& m) const {
    // The map as a turn by t of [sx k; 0 sy] (scale, shear), each quantized on
    // its own: a turn or a zoom in progress moves one of them at a time, and
    // steps of t and of the scales move the farthest point of the drawing by at
    // most half and a quarter of a pixel.
    const double ex = std::max(std::abs(r.x), std::abs(r.x + r.width));
    const double ey = std::max(std::abs(r.y), std::abs(r.y + r.height));
    const double sx = std::hypot(m.a, m.b);
    if (!std::isfinite(sx) || sx < 1e-9 || !std::isfinite(m.c) || !std::isfinite(m.d)) return std::nullopt;
    const double t = std::atan2(m.b, m.a);
    const double shear = (m.a * m.c + m.b * m.d) / sx, sy = (m.a * m.d - m.b * m.c) / sx;
    const double reach = std::hypot(ex, ey) * std::max(sx, std::hypot(m.c, m.d));
    const double turnStep = 1.0 / std::max(reach, 1.0), xStep = 0.5 / std::max(ex, 1e-9), yStep = 0.5 / std::max(ey, 1e-9);
    Quantized q;
    long k[4];
    const double parts[4] = {t / turnStep, sx / xStep, shear / yStep, sy / yStep};
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(parts[i]) || std::abs(parts[i]) > 1e9) return std::nullopt;
        k[i] = std::lround(parts[i]);
        q.k[i] = int(k[i]);
    }
    const double qt = double(k[0]) * turnStep, qsx = double(k[1]) * xStep, qk = double(k[2]) * yStep,
                 qsy = double(k[3]) * yStep;
    const double cs = std::cos(qt), sn = std::sin(qt);
    q.a = cs * qsx;
    q.b = sn * qsx;
    q.c = cs * qk - sn * qsy;
    q.d = sn * qk + cs * qsy;
    const double det = q.a * q.d - q.b * q.c;
    if (std::abs(det) < 1e-12) return std::nullopt;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    for (const auto& [px, py] : {std::pair{r.x, r.y}, std::pair{r.x + r.width, r.y}, std::pair{r.x, r.y + r.height},
                                 std::pair{r.x + r.width, r.y + r.height}}) {
        const double sx = q.a * px + q.c * py, sy = q.b * px + q.d * py;
        x0 = first ? sx : std::min(x0, sx);
        x1 = first ? sx : std::max(x1, sx);
        y0 = first ? sy : std::min(y0, sy);
        y1 = first ? sy : std::max(y1, sy);
        first = false;
    }
    q.x = std::floor(x0);
    q.y = std::floor(y0);
    q.width = std::ceil(x1) - q.x;
    q.height = std::ceil(y1) - q.y;
    if (q.width < 1 || q.height < 1 || q.width * q.height > double(kMaxTransformedPixels)) return std::nullopt;
    return q;
}

std::optional<TextureCache::Placed> TextureCache::transformed(std::string_view name, const rt::Matrix& m,
                                                              Variant variant) {
    Item& it = item(name);
    if (!it.drawing || it.drawing->format != Drawing::Format::svg) return std::nullopt;
    const rt::Rect& r = it.drawing->space;
    const auto q = quantize(r, m);
    if (!q) return std::nullopt;
    const double qa = q->a, qb = q->b, qc = q->c, qd = q->d, det = qa * qd - qb * qc;
    const double fx = q->x, fy = q->y, fw = q->width, fh = q->height;
    const Key key{Kind::transformed, q->k[0], q->k[1], q->k[2], q->k[3], variant};
    auto found = it.textures.find(key);
    if (found == it.textures.end()) {
        Entry e;
        e.dx = static_cast<int>(fx);
        e.dy = static_cast<int>(fy);
        // Resampled from the bucket's raster (its texture's pixels, readable
        // where the processor draws) straight into a streaming texture's pixels.
        const Plan source = bucketPlan(*it.drawing, bucketOf(std::max(std::hypot(qa, qb), std::hypot(qc, qd))));
        SDL_Texture* raster = entry(it, source.key, source.width, source.height).texture;
        void* from = nullptr;
        int fromPitch = 0, tw = 0, th = 0;
        Uint32 format = 0;
        if (raster && SDL_QueryTexture(raster, &format, nullptr, &tw, &th) == 0 && format == SDL_PIXELFORMAT_ARGB8888 &&
            SDL_LockTexture(raster, nullptr, &from, &fromPitch) == 0) {
            e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, int(fw), int(fh));
            void* pixels = nullptr;
            int pitch = 0;
            if (e.texture && SDL_LockTexture(e.texture, nullptr, &pixels, &pitch) == 0) {
                const double inv[4] = {qd / det, -qb / det, -qc / det, qa / det};
                resample(from, fromPitch, tw, th, pixels, pitch, int(fw), int(fh), fx, fy, inv, r,
                         variant == Variant::silhouette);
                SDL_UnlockTexture(e.texture);
                made(e.texture);
                SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
                e.bytes = std::size_t(fw) * std::size_t(fh) * 4;
                ++resamples_;
                resampledPixels_ += std::size_t(fw) * std::size_t(fh);
            } else if (e.texture) {
                SDL_DestroyTexture(e.texture);
                e.texture = nullptr;
            }
            SDL_UnlockTexture(raster);
        }
        bytes_ += e.bytes;
        found = it.textures.emplace(key, std::move(e)).first;
    }
    found->second.lastUsed = frame_;
    if (!found->second.texture) return std::nullopt;
    return Placed{found->second.texture, found->second.dx, found->second.dy};
}

void TextureCache::prefetch(std::span<const Request> requests) {
    struct Job {
        Item* item;
        Key key;
        int width, height;
        Raster raster;
    };
    std::vector<Job> jobs;
    std::map<const Item*, std::set<Key>> pending;
    for (const Request& r : requests) {
        Item& it = item(r.name);
        if (!it.drawing) continue;
        std::set<Key>& soon = pending[&it];
        std::optional<Quantized> q;
        if (r.linear && it.drawing->format == Drawing::Format::svg) q = quantize(it.drawing->space, *r.linear);
        Plan p;
        if (q) {
            // Turned: the bucket's raster it is resampled from, unless the turn is made already.
            if (it.textures.contains({Kind::transformed, q->k[0], q->k[1], q->k[2], q->k[3], r.variant})) continue;
            p = bucketPlan(*it.drawing, bucketOf(std::max(std::hypot(q->a, q->b), std::hypot(q->c, q->d))));
        } else {
            p = plan(it, r.pixelsPerUnit, r.variant, true, &soon);
        }
        if (const auto found = it.textures.find(p.key); found != it.textures.end()) {
            found->second.lastUsed = frame_;
            continue;
        }
        if (soon.insert(p.key).second) jobs.push_back({&it, p.key, p.width, p.height, {}});
    }
    if (jobs.empty()) return;
    // A frame that waits for rasters anyway (a scene's first, mostly) has the
    // poses wished for rasterized beside them, instead of one in each of the next
    // few frames, which would show them before idle time came round to them; as
    // many as it makes itself, and only where it makes a backdrop's worth: a
    // frame making a few small rasters stays small.
    const std::size_t asked = jobs.size();
    std::size_t own = 0;
    for (const Job& j : jobs) own += std::size_t(j.width) * std::size_t(j.height) * 4;
    std::size_t room = own < kAlongFrom ? 0 : std::min(own, bytes_ < budget_ ? budget_ - bytes_ : 0);
    for (const auto& [name, w] : wants_) {
        Item& it = item(name);
        if (!it.drawing || it.drawing->format != Drawing::Format::svg) continue;
        const Plan p = plan(it, w.pixelsPerUnit, Variant::normal, false, nullptr, !w.moving);
        const std::size_t bytes = std::size_t(p.width) * std::size_t(p.height) * 4;
        if (it.textures.contains(p.key) || bytes > room || !pending[&it].insert(p.key).second) continue;
        room -= bytes;
        jobs.push_back({&it, p.key, p.width, p.height, {}});
    }

    // SVGs on the workers, a large one in bands of rows, each taking the next
    // piece left; the calling thread is one of them.
    struct Band {
        Job* job;
        int row, rows;
        Raster raster;  // in the layout upload() wants, made on the worker
    };
    std::vector<Band> bands;
    for (Job& j : jobs) {
        if (j.item->drawing->format != Drawing::Format::svg) continue;
        const long pixels = long(j.width) * j.height;
        const int n = int(std::clamp<long>(pixels / kBandPixels, 1, std::min<long>(workers_, j.height)));
        for (int b = 0; b < n; ++b) {
            const int row = j.height * b / n;
            bands.push_back({&j, row, j.height * (b + 1) / n - row, {}});
        }
    }
    // Largest first, so that no big piece is started last while the others wait.
    std::stable_sort(bands.begin(), bands.end(), [](const Band& a, const Band& b) {
        return std::int64_t(a.job->width) * a.rows > std::int64_t(b.job->width) * b.rows;
    });
    std::atomic<std::size_t> next{0};
    auto work = [&bands, &next] {
        for (std::size_t i; (i = next.fetch_add(1)) < bands.size();) {
            Band& b = bands[i];
            const Drawing& d = *b.job->item->drawing;
            b.raster = prepared(b.rows == b.job->height ? rasterize(d, b.job->width, b.job->height)
                                                        : rasterizeRows(d, b.job->width, b.job->height, b.row, b.rows),
                                std::get<5>(b.job->key));
        }
    };
    {
        std::vector<std::jthread> helpers;
        const std::size_t wanted = std::min<std::size_t>(workers_, bands.size());
        for (std::size_t i = 1; i < wanted; ++i) {
            // Fewer threads than hoped for only make it slower.
            try {
                helpers.emplace_back(work);
            } catch (const std::system_error&) {
                break;
            }
        }
        work();
    }
    // The bands put together (a band that failed: the whole made here instead).
    std::map<Job*, std::vector<Band*>> parts;
    for (Band& b : bands) parts[b.job].push_back(&b);
    for (auto& [job, pieces] : parts) {
        if (pieces.size() == 1) {
            job->raster = std::move(pieces[0]->raster);
            continue;
        }
        Raster& whole = job->raster;
        whole.width = job->width;
        whole.height = job->height;
        whole.opaque = true;
        for (Band* b : pieces) {
            const SDL_Surface* band = b->raster.surface.get();
            if (!band || band->w != job->width || band->h != b->rows || band->format->format != SDL_PIXELFORMAT_ARGB8888) {
                whole = prepare(*job->item->drawing, job->width, job->height, std::get<5>(job->key));
                break;
            }
            whole.opaque = whole.opaque && b->raster.opaque;
            whole.bands.emplace_back(b->row, std::move(b->raster.surface));
        }
    }
    // Uploaded in the order asked, as one by one; the wished-for ones as if made
    // between frames (kept over older ones, not over this frame's).
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        Job& j = jobs[i];
        ++rasterizations_;
        ++prefetched_;
        if (j.item->drawing->format != Drawing::Format::svg)
            j.raster = prepare(*j.item->drawing, j.width, j.height, std::get<5>(j.key));
        insert(*j.item, j.key, finish(std::move(j.raster))).lastUsed = i < asked ? frame_ : frame_ - 1;
    }
}

void TextureCache::want(std::string_view name, double pixelsPerUnit, bool zooming) {
    auto found = wants_.find(name);
    if (found == wants_.end())
        found = wants_.emplace(std::string(name), Want{pixelsPerUnit, frame_, wantOrder_++, zooming}).first;
    Want& w = found->second;
    if (w.lastFrame != frame_) {
        const bool next = w.lastFrame + 1 == frame_;
        w.moving = zooming || (next && w.pixelsPerUnit != pixelsPerUnit);
        w.rate = next && w.pixelsPerUnit > 0 ? pixelsPerUnit / w.pixelsPerUnit : 1;
    }
    w.pixelsPerUnit = pixelsPerUnit;
    w.lastFrame = frame_;
}

bool TextureCache::rasterizeNext() {
    // Idle work that would only push out what is in use is not worth doing.
    if (bytes_ >= budget_) return false;
    Item* best = nullptr;
    Plan bestPlan;
    std::uint64_t bestOrder = 0;
    // First the bucket a zoom in progress comes to next at its pace: made in a
    // frame, the one it enters would be rasterized there within a few frames.
    for (const auto& [name, w] : wants_) {
        if (!w.moving || !(w.rate > 0) || w.rate == 1 || !std::isfinite(w.rate) || (best && w.order > bestOrder)) continue;
        Item& it = item(name);
        if (!it.drawing || it.drawing->format != Drawing::Format::svg) continue;
        const int from = bucketOf(w.pixelsPerUnit);
        const int to = std::clamp(bucketOf(w.pixelsPerUnit * std::pow(w.rate, kZoomAheadFrames)), from - 1, from + 1);
        const Plan p = bucketPlan(*it.drawing, to);
        if (to == from || it.textures.contains(p.key)) continue;
        best = &it;
        bestPlan = p;
        bestOrder = w.order;
    }
    // Then what is wanted, in the order first wanted.
    const bool zoomed = best != nullptr;
    for (const auto& [name, w] : wants_) {
        if (zoomed || (best && w.order > bestOrder)) continue;
        Item& it = item(name);
        if (!it.drawing) continue;
        // While its scale changes, the bucket's: a texture of the size of the moment would be used once.
        const Plan p = plan(it, w.pixelsPerUnit, Variant::normal, false, nullptr, !w.moving);
        if (it.textures.contains(p.key)) continue;
        best = &it;
        bestPlan = p;
        bestOrder = w.order;
    }
    if (!best) {
        // Then a size held on screen for a while: its own texture, which texture()
        // takes as soon as it is there, instead of making it in a frame.
        for (auto i = items_.begin(); !best && i != items_.end(); ++i)
            for (const auto& [key, seen] : i->second.sizes)
                if (seen.frames >= kSteadyFrames / 2 && seen.lastFrame + 1 >= frame_ && !i->second.textures.contains(key)) {
                    best = &i->second;
                    bestPlan = {key, std::get<1>(key), std::get<2>(key)};
                    break;
                }
    }
    if (!best) return false;
    ++rasterizedIdle_;
    // As if used in the frame just shown: kept over older ones, not over the coming frame's.
    insert(*best, bestPlan.key, make(*best->drawing, bestPlan.width, bestPlan.height, std::get<5>(bestPlan.key)))
        .lastUsed = frame_ - 1;
    return true;
}

void TextureCache::endFrame() {
    // A turn or zoom in progress leaves a raster behind every few frames, seldom
    // wanted again: those not used for a while go, whatever the budget.
    for (auto& [name, item] : items_)
        std::erase_if(item.textures, [this](auto& kv) {
            const Entry& e = kv.second;
            if (std::get<0>(kv.first) != Kind::transformed || e.lastUsed + kTransientFrames >= frame_) return false;
            destroy(e.texture);
            bytes_ -= e.bytes;
            return true;
        });
    while (bytes_ > budget_) {
        Item* oldestItem = nullptr;
        std::map<Key, Entry>::iterator oldest;
        for (auto& [name, item] : items_)
            for (auto e = item.textures.begin(); e != item.textures.end(); ++e)
                if (e->second.texture && e->second.lastUsed + kRecentFrames < frame_ &&
                    (!oldestItem || e->second.lastUsed < oldest->second.lastUsed)) {
                    oldestItem = &item;
                    oldest = e;
                }
        if (!oldestItem) break;
        bytes_ -= oldest->second.bytes;
        destroy(oldest->second.texture);
        oldestItem->textures.erase(oldest);
    }
    // Sizes not asked for in this frame start their count again when they come back.
    for (auto& [name, item] : items_)
        std::erase_if(item.sizes, [this](const auto& kv) { return kv.second.lastFrame < frame_; });
    std::erase_if(wants_, [this](const auto& kv) { return kv.second.lastFrame + kWantFrames < frame_; });
    ++frame_;
}

}  // namespace sdl
