#pragma once
// Drawings on disk: ART_DIR/NAME.svg, or ART_DIR/NAME.png when there is no SVG.
//
// An SVG's viewBox is the drawing's local coordinate space: the clip's
// registration point is (0, 0) of the viewBox, so viewBox="-60 -120 120 130"
// draws a 120 x 130 figure standing on its registration point. Its width and
// height attributes, if given, must keep the viewBox's aspect ratio (best: leave
// them out or repeat the viewBox size); they do not place anything. Without a
// viewBox, plain width and height (numbers, or numbers in px) span from (0, 0).
// A PNG spans the art span's bounds when it has some, else one pixel per unit
// from (0, 0).
//
// SVGs are rasterized by SDL_image at the size asked for; each file is read once.
// Its rasterizer wants gradient stops' positions in bounding-box units written as
// percentages (x2="100%"), not fractions.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/geometry.h"

namespace sdl {

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

struct Drawing {
    enum class Format { svg, png };
    Format format = Format::svg;
    std::string svgText;  // svg
    SurfacePtr image;     // png, as decoded
    rt::Rect space;       // svg: the viewBox; png: {0, 0, pixel width, pixel height}
    // svg: where the root element's start tag lies in svgText, and its attributes,
    // so that a band of the drawing can be had with another viewBox.
    std::size_t rootBegin = 0, rootEnd = 0;
    std::vector<std::pair<std::string, std::string>> rootAttributes;
};

// The local space of an SVG document from its root element's viewBox (or
// width/height); nothing when it has neither in a usable form, or is not XML.
std::optional<rt::Rect> svgLocalSpace(std::string_view svgText);

// Nothing (and `error` set) when neither file exists or it cannot be read.
std::unique_ptr<Drawing> loadDrawing(const std::filesystem::path& artDir, std::string_view name,
                                     std::string* error);

// The drawing at width x height pixels, in SDL_PIXELFORMAT_RGBA32.
SurfacePtr rasterize(const Drawing& d, int width, int height);

// Rows [row, row + rows) of rasterize(d, width, height), made alone: the
// drawing with its viewBox cut to those rows, so that a large drawing can be
// rasterized in bands on several threads at once. The pixels match the whole
// raster's but for the odd edge pixel the rasterizer samples a hair apart.
// Nothing for a PNG, or when the band does not come out at its size.
SurfacePtr rasterizeRows(const Drawing& d, int width, int height, int row, int rows);

// Every pixel white, keeping its alpha: the shape to add or subtract a colour through.
void whiten(SDL_Surface& rgba32);

}  // namespace sdl
