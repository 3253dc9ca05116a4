#include "platform/sdl/renderer.h"

#include "platform/sdl/blend.h"
#include "platform/sdl/filters.h"
#include "platform/sdl/soft_mesh.h"
#include "runtime/stage.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace sdl {

namespace {

rt::Matrix screenMatrix(const rt::StageScaling& s) { return {s.scale, 0, 0, s.scale, s.offsetX, s.offsetY}; }

Uint8 unit(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

SDL_FPoint toScreen(const rt::Matrix& m, double x, double y) {
    const rt::Point p = m.apply({x, y});
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// What a clip hands on to its content: its world matrix and colour transform;
// nothing when neither it nor anything below it can show.
struct Placing {
    rt::Matrix world;
    rt::ColorTransform color;
};
std::optional<Placing> placing(const rt::Clip& c, const rt::Matrix& parent, const rt::ColorTransform& parentColor) {
    if (!c.visible()) return std::nullopt;
    const rt::ColorTransform color = parentColor * c.colorTransform();
    // Nothing below a fully transparent clip can show again: multipliers only multiply.
    if (color.alphaMultiplier == 0 && color.alphaOffset <= 0) return std::nullopt;
    return Placing{parent * c.matrix(), color};
}

double artAlpha(const rt::ColorTransform& ct) { return ct.alphaMultiplier + ct.alphaOffset / 255; }

// Screen pixels per local unit along the longer-stretched axis.
double unitScale(const rt::Matrix& world) { return std::max(std::hypot(world.a, world.b), std::hypot(world.c, world.d)); }

// Where a drawing lands on the screen.
struct ArtGeometry {
    double perUnit = 1;  // screen pixels per unit of the drawing's own space
    SDL_FPoint corners[4];
    bool upright = false;  // an axis-aligned rectangle, not mirrored
};
ArtGeometry artGeometry(const Drawing& d, const rt::ArtSpan& art, const rt::Matrix& world) {
    rt::Rect r = d.space;
    if (d.format == Drawing::Format::png && art.bounds && art.bounds->width > 0 && art.bounds->height > 0)
        r = *art.bounds;
    ArtGeometry g{unitScale(world) * r.width / d.space.width,
                  {toScreen(world, r.x, r.y), toScreen(world, r.x + r.width, r.y),
                   toScreen(world, r.x + r.width, r.y + r.height), toScreen(world, r.x, r.y + r.height)},
                  false};
    const SDL_FPoint(&c)[4] = g.corners;
    g.upright = c[0].y == c[1].y && c[3].y == c[2].y && c[0].x == c[3].x && c[1].x == c[2].x && c[1].x > c[0].x &&
                c[3].y > c[0].y;
    return g;
}

}  // namespace

StageRenderer::StageRenderer(SDL_Renderer* renderer, std::filesystem::path artDir)
    : renderer_(renderer), cache_(renderer, std::move(artDir)) {
    subtract_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE,
                                           SDL_BLENDOPERATION_REV_SUBTRACT, SDL_BLENDFACTOR_ZERO,
                                           SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    SDL_RendererInfo info{};
    software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

StageRenderer::~StageRenderer() {
    if (ringTexture_) SDL_DestroyTexture(ringTexture_);
    for (Layer& l : layers_) {
        if (l.target) SDL_DestroyTexture(l.target);
        if (l.result) SDL_DestroyTexture(l.result);
    }
}

void StageRenderer::Box::add(float x, float y) {
    if (!any) {
        x0 = x1 = x;
        y0 = y1 = y;
        any = true;
        return;
    }
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
}

void StageRenderer::setTarget(SDL_Surface* surface) {
    target_ = software_ && surface && canBlendOnto(*surface) ? surface : nullptr;
}

void StageRenderer::setDebug(bool on) {
    debug_ = on;
    cache_.setReportMissing(on);
}

void StageRenderer::draw(const rt::Clip& root, const rt::StageScaling& scaling, bool alone) {
    composing_ = alone && target_ && !debug_;
    composed_ = false;
    labels_.clear();
    if (composing_) {
        compositor_.begin();
    } else {
        compositor_.forget();
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    pixelsPerUnit_ = scaling.scale;
    prefetch(root, screenMatrix(scaling));
    drawClip(root, screenMatrix(scaling), rt::ColorTransform{});
    drawFocusRing();
    if (composing_) {
        changed_ = compositor_.finish(*target_, false);
        composed_ = true;
    }
    composing_ = false;
}

void StageRenderer::present(SDL_Window* window) {
    if (!composed_ || !window) {
        SDL_RenderPresent(renderer_);
        return;
    }
    if (!changed_.empty()) SDL_UpdateWindowSurfaceRects(window, changed_.data(), static_cast<int>(changed_.size()));
}

void StageRenderer::drawFocusRing() {
    if (!ringBox_) return;
    const Sprite s = ring_.around(*ringBox_);
    if (composing_) {
        compositor_.add(s);
        return;
    }
    if (target_) {
        SDL_RenderFlush(renderer_);
        blendSprite(*target_, s, target_->clip_rect);
        return;
    }
    if (!ringTexture_ || ringSerial_ != s.serial) {
        if (ringTexture_) SDL_DestroyTexture(ringTexture_);
        ringTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s.width, s.height);
        if (!ringTexture_) return;
        SDL_UpdateTexture(ringTexture_, nullptr, s.pixels, s.pitch);
        SDL_SetTextureBlendMode(ringTexture_, SDL_BLENDMODE_BLEND);
        ringSerial_ = s.serial;
    }
    const SDL_Rect at{s.x, s.y, s.width, s.height};
    SDL_RenderCopy(renderer_, ringTexture_, nullptr, &at);
}

void StageRenderer::leaveComposing() {
    if (!composing_) return;
    compositor_.spill(*target_);
    composing_ = false;
}

void StageRenderer::prefetch(const rt::Clip& root, const rt::Matrix& screen) {
    requests_.clear();
    collect(root, screen, rt::ColorTransform{});
    cache_.prefetch(requests_);
}

void StageRenderer::collect(const rt::Clip& c, const rt::Matrix& parent, const rt::ColorTransform& parentColor) {
    const auto p = placing(c, parent, parentColor);
    if (!p) return;
    // Its poses at the clip's scale now, for the idle time: an SVG's pixels per
    // unit are the world's, a PNG has one size (so no drawing is read for this).
    // Only those its playhead comes to within the look-ahead: a clip's far frames
    // are other languages or reactions that may never be asked for.
    // A clip held at the frame its code chose (a language's) comes to no other.
    const int now = c.absoluteFrame();
    const bool chosen = !c.isPlaying() && !c.stage().factory().firstLook(c.type(), c.stage()).empty();
    for (const rt::ArtSpan& span : c.def().art)
        if (span.to >= now && span.from <= (chosen ? now : now + kLookAheadFrames))
            cache_.want(span.drawing, unitScale(p->world));
    // And the first look of a child the timeline is about to place (a title
    // dropping in, a button appearing), so that it is there when it comes.
    for (const rt::Placement& child : c.def().children)
        if (child.from > now && child.from <= now + kLookAheadFrames) wantFirstLook(c.stage(), child, unitScale(p->world), 0);
    const rt::ArtSpan* art = c.currentArt();
    const Drawing* d = art && artAlpha(p->color) > 0 ? cache_.drawing(art->drawing) : nullptr;
    if (d) {
        // What drawArt asks the cache for.
        const ArtGeometry g = artGeometry(*d, *art, p->world);
        TextureCache::Request r{art->drawing, g.perUnit, TextureCache::Variant::normal, std::nullopt};
        // Where the processor draws, an upright drawing stretched more one way
        // than the other is copied from its texture only at its own size: it is
        // turned through the map as well.
        const rt::Matrix& m = p->world;
        const bool stretched =
            std::abs(std::abs(m.a) - std::abs(m.d)) * std::max(d->space.width, d->space.height) >= 0.5;
        if (software_ && g.upright && stretched) requests_.push_back(r);
        if (software_ && (!g.upright || stretched)) r.linear = m;
        requests_.push_back(r);
        const rt::ColorTransform& ct = p->color;
        const bool adds = ct.redOffset > 0 || ct.greenOffset > 0 || ct.blueOffset > 0;
        const bool takes = ct.redOffset < 0 || ct.greenOffset < 0 || ct.blueOffset < 0;
        if (adds || (takes && subtractWorks_ != false)) {
            r.variant = TextureCache::Variant::silhouette;
            requests_.push_back(r);
        }
    }
    for (std::size_t i = 0; i < c.numChildren(); ++i) collect(c.childAt(i), p->world, p->color);
}

void StageRenderer::wantFirstLook(rt::Stage& stage, const rt::Placement& child, double parentScale, int depth) {
    const rt::ClipDef* def = stage.assets().find(child.type);
    if (!def) return;
    auto scaleAt = [&](int f) {
        return std::max(std::abs(rt::interpolate(child, f, &rt::Keyframe::scaleX, child.scaleX)),
                        std::abs(rt::interpolate(child, f, &rt::Keyframe::scaleY, child.scaleY)));
    };
    const double scale = parentScale * scaleAt(child.from);
    // Zooming on as it comes (a title growing in): its drawings are drawn from
    // the rasters a zoom uses, not made at the size of the first frame.
    const bool zooming = scaleAt(child.from + kZoomAheadFrames) != scaleAt(child.from);
    // The frame its code goes to at once, where it chooses one (a language's).
    int frame = 1;
    const std::string_view label = stage.factory().firstLook(child.type, stage);
    for (const rt::LabelDef& l : def->labels)
        if (!label.empty() && l.name == label) frame = l.frame;
    for (const rt::ArtSpan& span : def->art)
        if (span.from <= frame && frame <= span.to) cache_.want(span.drawing, scale, zooming);
    // Its own children placed with it make up its look too (a cat's body and eyes).
    if (depth < kFirstLookDepth)
        for (const rt::Placement& grandchild : def->children)
            if (grandchild.from <= frame && frame <= grandchild.to) wantFirstLook(stage, grandchild, scale, depth + 1);
}

void StageRenderer::drawClip(const rt::Clip& c, const rt::Matrix& parent, const rt::ColorTransform& parentColor) {
    const auto p = placing(c, parent, parentColor);
    if (!p) return;
    if (!c.filters().empty() && SDL_RenderTargetSupported(renderer_)) drawFiltered(c, p->world, p->color);
    else drawContent(c, p->world, p->color);
}

void StageRenderer::drawContent(const rt::Clip& c, const rt::Matrix& world, const rt::ColorTransform& color) {
    if (const rt::ArtSpan* art = c.currentArt()) {
        drawArt(c, *art, world, color);
    } else if (debug_ && c.def().art.empty() && c.numChildren() == 0 && c.parent()) {
        // A clip type drawn nowhere yet (a stand-in) shows where it stands too.
        drawPlaceholder(c, rt::ArtSpan{1, 1, "no art", std::nullopt}, world);
    }
    for (std::size_t i = 0; i < c.numChildren(); ++i) drawClip(c.childAt(i), world, color);
}

bool StageRenderer::prepareLayer(std::size_t index, int w, int h) {
    if (layers_.size() <= index) layers_.resize(index + 1);
    Layer& l = layers_[index];
    if (l.target && l.width == w && l.height == h) return true;
    if (l.target) SDL_DestroyTexture(l.target);
    if (l.result) SDL_DestroyTexture(l.result);
    l.target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    l.result = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    l.width = w;
    l.height = h;
    if (!l.target || !l.result) return false;
    SDL_SetTextureBlendMode(l.result, SDL_BLENDMODE_BLEND);
    return true;
}

void StageRenderer::drawFiltered(const rt::Clip& c, const rt::Matrix& world, const rt::ColorTransform& color) {
    leaveComposing();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const std::size_t index = depth_;
    if (w <= 0 || h <= 0 || !prepareLayer(index, w, h)) {
        drawContent(c, world, color);
        return;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, layers_[index].target);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    const Box outer = box_;
    box_ = {};
    ++depth_;
    drawContent(c, world, color);
    --depth_;
    const Box drawn = box_;
    box_ = outer;

    SDL_Rect region{0, 0, 0, 0};
    if (drawn.any) {
        const int reach = filterReach(c.filters(), pixelsPerUnit_) + 1;
        const int x0 = std::max(0, static_cast<int>(std::floor(drawn.x0)) - reach);
        const int y0 = std::max(0, static_cast<int>(std::floor(drawn.y0)) - reach);
        const int x1 = std::min(w, static_cast<int>(std::ceil(drawn.x1)) + reach);
        const int y1 = std::min(h, static_cast<int>(std::ceil(drawn.y1)) + reach);
        region = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    Image image;
    if (region.w > 0 && region.h > 0) {
        image.width = region.w;
        image.height = region.h;
        image.rgba.resize(std::size_t(region.w) * std::size_t(region.h) * 4);
        if (SDL_RenderReadPixels(renderer_, &region, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), region.w * 4) != 0)
            image.width = 0;
    }
    SDL_SetRenderTarget(renderer_, previous);
    if (image.width == 0) return;

    // What was drawn into the cleared layer is premultiplied; textures are not.
    applyFilters(image, c.filters(), pixelsPerUnit_);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        const unsigned a = image.rgba[i + 3];
        if (a == 0 || a == 255) continue;
        for (std::size_t k = 0; k < 3; ++k)
            image.rgba[i + k] = static_cast<Uint8>(std::min(255u, (image.rgba[i + k] * 255u + a / 2) / a));
    }
    SDL_Texture* result = layers_[index].result;
    SDL_UpdateTexture(result, &region, image.rgba.data(), region.w * 4);
    const SDL_FRect at{float(region.x), float(region.y), float(region.w), float(region.h)};
    SDL_RenderCopyF(renderer_, result, &region, &at);
    box_.add(at.x, at.y);
    box_.add(at.x + at.w, at.y + at.h);
}

void StageRenderer::quad(SDL_Texture* tex, const SDL_FPoint (&p)[4], SDL_Color color, SDL_BlendMode mode) {
    leaveComposing();
    if (depth_ > 0)
        for (const SDL_FPoint& q : p) box_.add(q.x, q.y);
    SDL_SetTextureBlendMode(tex, mode);
    if (software_) {
        int tw = 0, th = 0, ow = 0, oh = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        softQuadMesh(p, color, tw, th, ow, oh, mesh_);
        if (!mesh_.indices.empty())
            SDL_RenderGeometry(renderer_, tex, mesh_.vertices.data(), static_cast<int>(mesh_.vertices.size()),
                               mesh_.indices.data(), static_cast<int>(mesh_.indices.size()));
    } else {
        static constexpr SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {p[i], color, uv[i]};
        SDL_RenderGeometry(renderer_, tex, v, 4, indices, 6);
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

void StageRenderer::copy(SDL_Texture* tex, const SDL_FRect& dst, SDL_Color color, SDL_BlendMode mode) {
    if (depth_ > 0) {
        box_.add(dst.x, dst.y);
        box_.add(dst.x + dst.w, dst.y + dst.h);
    } else if (target_ && (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_NONE || mode == SDL_BLENDMODE_ADD) &&
               dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y)) {
        // Pixel for pixel onto the window's own surface: the cache's streaming
        // textures there are surfaces whose pixels can be read, and stay where
        // they are after unlocking until the texture goes (after the frame).
        Uint32 format = 0;
        int access = 0, tw = 0, th = 0;
        if (SDL_QueryTexture(tex, &format, &access, &tw, &th) == 0 && format == SDL_PIXELFORMAT_ARGB8888 &&
            access == SDL_TEXTUREACCESS_STREAMING && float(tw) == dst.w && float(th) == dst.h) {
            const TextureCache::Traits traits = cache_.traits(tex);
            void* pixels = nullptr;
            int pitch = 0;
            if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0) {
                SDL_UnlockTexture(tex);
                const Sprite s{.pixels = pixels, .pitch = pitch, .width = tw, .height = th,
                               .x = static_cast<int>(dst.x), .y = static_cast<int>(dst.y), .mod = color, .mode = mode,
                               .coverage = traits.coverage, .opaque = traits.opaque, .serial = traits.serial};
                if (composing_) {
                    compositor_.add(s);
                } else {
                    SDL_RenderFlush(renderer_);  // what was asked of the renderer so far lies beneath
                    blendSprite(*target_, s, target_->clip_rect);
                }
                return;
            }
        }
    }
    leaveComposing();
    SDL_SetTextureBlendMode(tex, mode);
    SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tex, color.a);
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

void StageRenderer::drawArt(const rt::Clip& c, const rt::ArtSpan& art, const rt::Matrix& world,
                            const rt::ColorTransform& ct) {
    const Drawing* d = cache_.drawing(art.drawing);
    if (!d) {
        if (debug_) drawPlaceholder(c, art, world);
        return;
    }
    const double alpha = artAlpha(ct);
    if (alpha <= 0) return;
    const ArtGeometry geometry = artGeometry(*d, art, world);
    const double perUnit = geometry.perUnit;
    const SDL_FPoint(&corners)[4] = geometry.corners;
    const bool upright = geometry.upright;
    const Uint8 a = unit(alpha);
    // One pass of the drawing (or its silhouette). Where the processor draws,
    // anything but a pixel-for-pixel copy is drawn from a raster already turned
    // and sized for this frame's map, so that it is only blended.
    auto pass = [&](TextureCache::Variant variant, SDL_Color color, std::optional<SDL_BlendMode> mode) {
        // Blending an opaque drawing at full alpha changes nothing but the cost.
        auto blend = [&](SDL_Texture* t) {
            return mode ? *mode : color.a == 255 && cache_.opaque(t) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        };
        SDL_FRect dst{corners[0].x, corners[0].y, corners[1].x - corners[0].x, corners[3].y - corners[0].y};
        SDL_Texture* tex = nullptr;
        if (upright || !software_) {
            tex = cache_.texture(art.drawing, perUnit, variant);
            if (!tex) return false;
            int tw = 0, th = 0;
            SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
            // A texture made for this very size lands on whole pixels, copied as it is.
            if (upright && std::abs(dst.w - float(tw)) < 1 && std::abs(dst.h - float(th)) < 1) {
                copy(tex, {std::round(dst.x), std::round(dst.y), float(tw), float(th)}, color, blend(tex));
                return true;
            }
        }
        if (software_) {
            if (const auto placed = cache_.transformed(art.drawing, world, variant)) {
                int tw = 0, th = 0;
                SDL_QueryTexture(placed->texture, nullptr, nullptr, &tw, &th);
                copy(placed->texture,
                     {std::round(float(world.tx)) + float(placed->dx), std::round(float(world.ty)) + float(placed->dy),
                      float(tw), float(th)},
                     color, blend(placed->texture));
                return true;
            }
            if (!tex) tex = cache_.texture(art.drawing, perUnit, variant);
            if (!tex) return false;
        }
        // SDL's software renderer stretches upright copies far faster than it
        // fills triangles; any renderer draws them the same.
        if (upright) copy(tex, dst, color, blend(tex));
        else quad(tex, corners, color, blend(tex));
        return true;
    };
    using Variant = TextureCache::Variant;
    if (!pass(Variant::normal, {unit(ct.redMultiplier), unit(ct.greenMultiplier), unit(ct.blueMultiplier), a},
              std::nullopt))
        return;
    if (ct.redMultiplier > 1 || ct.greenMultiplier > 1 || ct.blueMultiplier > 1)
        pass(Variant::normal, {unit(ct.redMultiplier - 1), unit(ct.greenMultiplier - 1), unit(ct.blueMultiplier - 1), a},
             SDL_BLENDMODE_ADD);
    const bool adds = ct.redOffset > 0 || ct.greenOffset > 0 || ct.blueOffset > 0;
    const bool takes = ct.redOffset < 0 || ct.greenOffset < 0 || ct.blueOffset < 0;
    if (adds)
        pass(Variant::silhouette, {unit(ct.redOffset / 255), unit(ct.greenOffset / 255), unit(ct.blueOffset / 255), a},
             SDL_BLENDMODE_ADD);
    if (takes) {
        if (!subtractWorks_) {
            SDL_Texture* shape = cache_.texture(art.drawing, perUnit, Variant::silhouette);
            if (!shape) return;
            subtractWorks_ = SDL_SetTextureBlendMode(shape, subtract_) == 0;
            SDL_SetTextureBlendMode(shape, SDL_BLENDMODE_BLEND);
        }
        if (*subtractWorks_)
            pass(Variant::silhouette,
                 {unit(-ct.redOffset / 255), unit(-ct.greenOffset / 255), unit(-ct.blueOffset / 255), a}, subtract_);
    }
}

void StageRenderer::polygon(const rt::Matrix& world, const rt::Rect& r, bool ellipse, SDL_Color color) {
    leaveComposing();
    std::vector<SDL_FPoint> pts;
    if (ellipse) {
        constexpr int kSteps = 32;
        const double cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        for (int i = 0; i <= kSteps; ++i) {
            const double t = 2 * std::numbers::pi * i / kSteps;
            pts.push_back(toScreen(world, cx + r.width / 2 * std::cos(t), cy + r.height / 2 * std::sin(t)));
        }
    } else {
        pts = {toScreen(world, r.x, r.y), toScreen(world, r.x + r.width, r.y),
               toScreen(world, r.x + r.width, r.y + r.height), toScreen(world, r.x, r.y + r.height),
               toScreen(world, r.x, r.y)};
    }
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderDrawLinesF(renderer_, pts.data(), static_cast<int>(pts.size()));
}

void StageRenderer::drawPlaceholder(const rt::Clip& c, const rt::ArtSpan& art, const rt::Matrix& world) {
    rt::Rect box{-20, -20, 40, 40};  // around the registration point when nothing says more
    if (art.bounds && (art.bounds->width > 0 || art.bounds->height > 0)) box = *art.bounds;
    else if (c.def().hit.kind != rt::HitShape::Kind::none) box = c.def().hit.area;
    const SDL_Color magenta{255, 0, 255, 255};
    polygon(world, box, false, magenta);
    // The diagonals make an empty box read as "something missing here".
    const SDL_FPoint a = toScreen(world, box.x, box.y), b = toScreen(world, box.x + box.width, box.y + box.height);
    const SDL_FPoint e = toScreen(world, box.x + box.width, box.y), f = toScreen(world, box.x, box.y + box.height);
    SDL_SetRenderDrawColor(renderer_, 255, 0, 255, 110);
    SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
    SDL_RenderDrawLineF(renderer_, e.x, e.y, f.x, f.y);
    const std::string label = (c.name().empty() ? std::string("(story)") : c.name()) + " : " + c.type() + " [" +
                              art.drawing + "]";
    const float left = std::min({a.x, b.x, e.x, f.x}), top = std::min({a.y, b.y, e.y, f.y});
    labels_.push_back({left + 3, top + 3, label});
}

void StageRenderer::reloadArt() {
    compositor_.forget();
    cache_.clear();
}

void StageRenderer::drawHitAreas(const rt::Clip& root, const rt::StageScaling& scaling) {
    outlines(root, screenMatrix(scaling));
}

void StageRenderer::outlines(const rt::Clip& c, const rt::Matrix& parent) {
    if (!c.visible()) return;
    const rt::Matrix world = parent * c.matrix();
    const rt::HitShape& hit = c.def().hit;
    if (hit.kind != rt::HitShape::Kind::none) {
        polygon(world, hit.area, hit.kind == rt::HitShape::Kind::ellipse, {0, 255, 255, 255});
    } else if (const rt::ArtSpan* art = c.currentArt(); art && art->bounds) {
        polygon(world, *art->bounds, false, {255, 220, 0, 160});
    }
    for (std::size_t i = 0; i < c.numChildren(); ++i) outlines(c.childAt(i), world);
}

}  // namespace sdl
