#include "platform/sdl/soft_mesh.h"

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {

// The blitter's product is texture coordinate x 4 x cell area (a cell is two
// triangles; a triangle's doubled area in half pixels is 4 x its own in
// pixels x 2). Half of what 32 bits hold leaves room for rounding.
constexpr double kProductRoom = double(1 << 30) / 4;
// However large a quad, no more cells a side than this (a 16384-pixel output
// with a 16384-texel texture needs fewer).
constexpr int kMaxCellsASide = 512;

struct Vec {
    double x = 0, y = 0;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
double cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double length(Vec a) { return std::hypot(a.x, a.y); }

// The point at (u, v) of the quad, from all four corners, so that the quad's own
// corners come out exactly.
SDL_FPoint at(const Vec (&c)[4], double u, double v) {
    const double x = (1 - v) * ((1 - u) * c[0].x + u * c[1].x) + v * ((1 - u) * c[3].x + u * c[2].x);
    const double y = (1 - v) * ((1 - u) * c[0].y + u * c[1].y) + v * ((1 - u) * c[3].y + u * c[2].y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

double softCellArea(int textureSide) { return kProductRoom / std::max(1, textureSide); }

void softQuadMesh(const SDL_FPoint (&corners)[4], SDL_Color color, int textureW, int textureH, int outputW,
                  int outputH, SoftMesh& mesh) {
    mesh.vertices.clear();
    mesh.indices.clear();
    Vec c[4];
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y)) return;
        c[i] = {corners[i].x, corners[i].y};
    }
    // Drawings are placed by affine maps, so the quad is a parallelogram on
    // these two edges; its far corner only refines where the cells' corners lie.
    const Vec e1 = c[1] - c[0], e2 = c[3] - c[0];
    const double det = cross(e1, e2);
    if (!std::isfinite(det) || std::abs(det) < 1e-9) return;

    const double cell = softCellArea(std::max(textureW, textureH));
    double u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    int across = 1, down = 1;
    if (std::abs(det) > cell) {
        // Only the part that reaches the output (a pixel's margin round it) is cut.
        const Vec screen[4] = {{-1, -1}, {outputW + 1.0, -1}, {outputW + 1.0, outputH + 1.0}, {-1, outputH + 1.0}};
        double lu = 1, hu = 0, lv = 1, hv = 0;
        for (const Vec& s : screen) {
            const Vec d = s - c[0];
            const double u = cross(d, e2) / det, v = cross(e1, d) / det;
            lu = std::min(lu, u);
            hu = std::max(hu, u);
            lv = std::min(lv, v);
            hv = std::max(hv, v);
        }
        u0 = std::max(0.0, lu);
        u1 = std::min(1.0, hu);
        v0 = std::max(0.0, lv);
        v1 = std::min(1.0, hv);
        if (u0 >= u1 || v0 >= v1) return;
        // Cells near square on the output, each at most `cell` in area.
        const double side = std::sqrt(cell);
        across = std::clamp(static_cast<int>(std::ceil(length(e1) * (u1 - u0) / side)), 1, kMaxCellsASide);
        down = std::clamp(static_cast<int>(std::ceil(length(e2) * (v1 - v0) / side)), 1, kMaxCellsASide);
    }

    mesh.vertices.reserve(std::size_t(across + 1) * std::size_t(down + 1));
    for (int j = 0; j <= down; ++j) {
        const double v = j == down ? v1 : v0 + (v1 - v0) * j / down;
        for (int i = 0; i <= across; ++i) {
            const double u = i == across ? u1 : u0 + (u1 - u0) * i / across;
            mesh.vertices.push_back({at(c, u, v), color, {static_cast<float>(u), static_cast<float>(v)}});
        }
    }
    mesh.indices.reserve(std::size_t(across) * std::size_t(down) * 6);
    const int row = across + 1;
    for (int j = 0; j < down; ++j)
        for (int i = 0; i < across; ++i) {
            const int a = j * row + i, b = a + 1, d = a + row, e = d + 1;
            for (int k : {a, b, e, a, e, d}) mesh.indices.push_back(k);
        }
}

}  // namespace sdl
