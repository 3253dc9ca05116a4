#pragma once
// One frame of the clip tree as the page draws it: a flat list of commands in
// depth order that the page's canvas renderer (site/renderer.js) runs, plus the
// drawings it will soon need. No browser here, so the list is tested natively.
//
// Each visible clip's current drawing comes before its children's. A command is
// kStride floats:
//   0     kind: art, beginLayer or endLayer
//   1     art: the drawing's index in names(); layers: the index into filters()
//   2..7  art: the drawing's local space to device pixels, a b c d tx ty
//         (x' = a*x + c*y + tx, y' = b*x + d*y + ty)
//   8..15 art: the colour transform concatenated down the tree: the red,
//         green, blue and alpha multipliers, then the four offsets (0..255)
//   16..19 art: the art span's bounds x y w h, or w = -1 when it has none
//         (a PNG is stretched over them, an SVG ignores them)
//   20    art: the scale to rasterize an SVG at, device pixels per unit of
//         its own space: steps of a fourth of an octave, rounded up, so a
//         drawing that stays near one size is rasterized once and never
//         stretched up, and a scale of exactly 1 or 2 is drawn pixel for pixel
// A clip with filters brackets its own drawing and its children's between
// beginLayer and endLayer; the page draws them into a layer, filters it with
// applyLayerFilters and lays it over what lies beneath. Layers nest.
// A clip that is hidden, or whose alpha leaves nothing to see, is left out
// with everything under it, as on the desktop.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/clip.h"
#include "runtime/scaling.h"

namespace web {

enum class DrawKind : std::uint8_t { art = 0, beginLayer = 1, endLayer = 2 };

// The drawing scale for `pixelsPerUnit`: 2^(k/4) for the smallest k that is not below it.
double rasterScale(double pixelsPerUnit);

class DrawList {
public:
    static constexpr std::size_t kStride = 21;
    // How far ahead of its playhead a clip's drawings are wished for, in frames
    // (a second or so at 60 per second), as on the desktop.
    static constexpr int kLookAheadFrames = 60;

    // Flattens the tree under `root` for a canvas of which `scaling` fits the
    // stage (device pixels).
    void build(const rt::Clip& root, const rt::StageScaling& scaling);

    const std::vector<float>& commands() const { return commands_; }
    std::size_t count() const { return commands_.size() / kStride; }
    // Every drawing name seen so far, in the order first seen (indices stay).
    const std::vector<std::string>& names() const { return names_; }
    // Drawings this frame did not draw but soon may: pairs of index and raster
    // scale, each pair once.
    const std::vector<float>& wanted() const { return wanted_; }
    const rt::FilterList& filters(std::size_t layer) const { return filters_.at(layer); }
    std::size_t layers() const { return filters_.size(); }
    double pixelsPerUnit() const { return pixelsPerUnit_; }

private:
    std::uint32_t indexOf(std::string_view name);
    void visit(const rt::Clip& c, const rt::Matrix& parent, const rt::ColorTransform& parentColor);
    void want(std::string_view drawing, double pixelsPerUnit);
    void lookAhead(const rt::Clip& c, const rt::Matrix& world);

    std::vector<float> commands_;
    std::vector<float> wanted_;
    std::vector<rt::FilterList> filters_;
    std::vector<std::string> names_;
    std::map<std::string, std::uint32_t, std::less<>> index_;
    double pixelsPerUnit_ = 1;
};

// Runs a layer's filters over its pixels as the page reads them back from a
// canvas (RGBA, not premultiplied), in place, with the desktop's own filters
// (platform/sdl/filters.h).
void applyLayerFilters(std::uint8_t* rgba, int width, int height, const rt::FilterList& filters,
                       double pixelsPerUnit);
// How far past what a layer drew its filters can reach, in pixels.
int layerReach(const rt::FilterList& filters, double pixelsPerUnit);

}  // namespace web
