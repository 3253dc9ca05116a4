#include "platform/web/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/filters.h"
#include "runtime/stage.h"

namespace web {

namespace {

// Device pixels per local unit along the longer-stretched axis.
double unitScale(const rt::Matrix& m) { return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d)); }

constexpr double kStepsPerOctave = 4;
// The finest and coarsest rasters worth making: a speck, and a drawing many
// times the screen (a camera flying in close); past them the bucket is clamped.
constexpr double kMinScale = 1.0 / 64, kMaxScale = 64;

}  // namespace

double rasterScale(double pixelsPerUnit) {
    if (!(pixelsPerUnit > kMinScale)) return kMinScale;
    if (pixelsPerUnit >= kMaxScale) return kMaxScale;
    // The small slack keeps a scale that is a step already (1, 2, the stage at
    // 2x) on that step, despite rounding in the matrices that led to it.
    const double step = std::ceil(std::log2(pixelsPerUnit) * kStepsPerOctave - 1e-6);
    return std::exp2(step / kStepsPerOctave);
}

std::uint32_t DrawList::indexOf(std::string_view name) {
    if (auto it = index_.find(name); it != index_.end()) return it->second;
    const auto index = static_cast<std::uint32_t>(names_.size());
    names_.emplace_back(name);
    index_.emplace(std::string(name), index);
    return index;
}

void DrawList::build(const rt::Clip& root, const rt::StageScaling& scaling) {
    commands_.clear();
    wanted_.clear();
    filters_.clear();
    pixelsPerUnit_ = scaling.scale;
    visit(root, {scaling.scale, 0, 0, scaling.scale, scaling.offsetX, scaling.offsetY}, rt::ColorTransform{});
}

void DrawList::want(std::string_view drawing, double pixelsPerUnit) {
    const auto index = static_cast<float>(indexOf(drawing));
    const auto scale = static_cast<float>(rasterScale(pixelsPerUnit));
    for (std::size_t i = 0; i < wanted_.size(); i += 2)
        if (wanted_[i] == index && wanted_[i + 1] == scale) return;
    wanted_.push_back(index);
    wanted_.push_back(scale);
}

// Its drawings that its playhead comes to within the look-ahead, and the first
// look of a child the timeline is about to place (a title dropping in), so
// that they are there when they show.
void DrawList::lookAhead(const rt::Clip& c, const rt::Matrix& world) {
    const int now = c.absoluteFrame();
    const rt::ArtSpan* current = c.currentArt();
    for (const rt::ArtSpan& span : c.def().art)
        if (&span != current && span.to >= now && span.from <= now + kLookAheadFrames) want(span.drawing, unitScale(world));
    for (const rt::Placement& child : c.def().children) {
        if (child.from <= now || child.from > now + kLookAheadFrames) continue;
        const rt::ClipDef* def = c.stage().assets().find(child.type);
        if (!def) continue;
        const double scale = unitScale(world) * std::max(std::abs(child.scaleX), std::abs(child.scaleY));
        for (const rt::ArtSpan& span : def->art)
            if (span.from <= 1) want(span.drawing, scale);
    }
}

void DrawList::visit(const rt::Clip& c, const rt::Matrix& parent, const rt::ColorTransform& parentColor) {
    if (!c.visible()) return;
    const rt::ColorTransform color = parentColor * c.colorTransform();
    // Nothing below a fully transparent clip can show again: multipliers only multiply.
    if (color.alphaMultiplier == 0 && color.alphaOffset <= 0) return;
    const rt::Matrix world = parent * c.matrix();
    lookAhead(c, world);

    const bool layer = !c.filters().empty();
    const auto layerIndex = static_cast<float>(filters_.size());
    if (layer) {
        filters_.push_back(c.filters());
        commands_.insert(commands_.end(), kStride, 0.0f);
        commands_[commands_.size() - kStride] = float(DrawKind::beginLayer);
        commands_[commands_.size() - kStride + 1] = layerIndex;
    }
    const rt::ArtSpan* art = c.currentArt();
    if (art && color.alphaMultiplier + color.alphaOffset / 255 > 0) {
        const rt::Rect bounds = art->bounds.value_or(rt::Rect{0, 0, -1, -1});
        const double values[kStride] = {double(DrawKind::art), double(indexOf(art->drawing)),
                                        world.a, world.b, world.c, world.d, world.tx, world.ty,
                                        color.redMultiplier, color.greenMultiplier, color.blueMultiplier,
                                        color.alphaMultiplier, color.redOffset, color.greenOffset,
                                        color.blueOffset, color.alphaOffset,
                                        bounds.x, bounds.y, bounds.width, art->bounds ? bounds.height : -1,
                                        rasterScale(unitScale(world))};
        for (double v : values) commands_.push_back(static_cast<float>(v));
    }
    for (std::size_t i = 0; i < c.numChildren(); ++i) visit(c.childAt(i), world, color);
    if (layer) {
        commands_.insert(commands_.end(), kStride, 0.0f);
        commands_[commands_.size() - kStride] = float(DrawKind::endLayer);
        commands_[commands_.size() - kStride + 1] = layerIndex;
    }
}

void applyLayerFilters(std::uint8_t* rgba, int width, int height, const rt::FilterList& filters,
                       double pixelsPerUnit) {
    if (width <= 0 || height <= 0) return;
    sdl::Image image;
    image.width = width;
    image.height = height;
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    image.rgba.assign(rgba, rgba + bytes);
    // The filters work on premultiplied pixels; a canvas hands out straight ones.
    for (std::size_t i = 0; i < bytes; i += 4)
        for (std::size_t k = 0; k < 3; ++k)
            image.rgba[i + k] = static_cast<std::uint8_t>((image.rgba[i + k] * image.rgba[i + 3] + 127) / 255);
    sdl::applyFilters(image, filters, pixelsPerUnit);
    for (std::size_t i = 0; i < bytes; i += 4) {
        const unsigned a = image.rgba[i + 3];
        for (std::size_t k = 0; k < 3; ++k)
            rgba[i + k] = a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (image.rgba[i + k] * 255u + a / 2) / a));
        rgba[i + 3] = static_cast<std::uint8_t>(a);
    }
}

int layerReach(const rt::FilterList& filters, double pixelsPerUnit) { return sdl::filterReach(filters, pixelsPerUnit); }

}  // namespace web
