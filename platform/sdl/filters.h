#pragma once
// Clip filters, applied to a clip's whole picture (its drawing and its children's)
// after it is drawn: pixels premultiplied by alpha, RGBA, row by row. No SDL here.
//
// The filters and their parameters (rt::Filter::params, in order; a missing one
// takes its default). Distances are in stage units, so a filter looks the same at
// any window size; `pixelsPerUnit` turns them into pixels.
//   "blur"         blurX (4), blurY (= blurX)
//   "glow"         colour 0xRRGGBB (0xFF0000), alpha 0..1 (1), blurX (6), blurY (= blurX), strength (2)
//   "drop_shadow"  distance (4), angle in degrees, clockwise from +x (45), colour (0x000000),
//                  alpha (1), blurX (4), blurY (= blurX), strength (1)
// A blur of B spreads each pixel over a box B wide, three times over, which comes
// close to a Gaussian; a glow and a shadow are the picture's silhouette in the
// colour, blurred, its alpha times the strength (at most 1) and the alpha, laid
// under the picture. Unknown kinds change nothing.
#include <cstdint>
#include <vector>

#include "runtime/geometry.h"

namespace sdl {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // premultiplied, width * height * 4
    std::uint8_t* at(int x, int y) { return rgba.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4; }
};

// How far past the picture's own pixels the filters can reach, in pixels.
int filterReach(const rt::FilterList& filters, double pixelsPerUnit);

void applyFilters(Image& image, const rt::FilterList& filters, double pixelsPerUnit);

// Box blur of `radiusX`/`radiusY` pixels each side, three passes; transparent outside.
void boxBlur(Image& image, int radiusX, int radiusY);

}  // namespace sdl
