#include "platform/sdl/soft_mesh.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace {

struct Quad {
    std::string name;
    SDL_FPoint corners[4];
    int textureW, textureH, outputW, outputH;
};

// A drawing placed by a map: its w x h rectangle scaled by `scale`, turned by
// `degrees` round its top-left corner, moved to (x, y).
Quad placed(std::string name, double w, double h, double scale, double degrees, double x, double y, int tw, int th,
            int ow, int oh) {
    const double r = degrees * std::numbers::pi / 180, c = std::cos(r) * scale, s = std::sin(r) * scale;
    auto p = [&](double u, double v) { return SDL_FPoint{float(x + c * u - s * v), float(y + s * u + c * v)}; };
    return {std::move(name), {p(0, 0), p(w, 0), p(w, h), p(0, h)}, tw, th, ow, oh};
}

double cross(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
    return double(b.x - a.x) * double(c.y - a.y) - double(b.y - a.y) * double(c.x - a.x);
}

// What SDL's software blitter multiplies in 32 bits for each triangle: the
// largest texture coordinate times the doubled area in half pixels.
double worstProduct(const sdl::SoftMesh& m, int tw, int th) {
    double worst = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const SDL_Vertex& a = m.vertices[m.indices[i]];
        const SDL_Vertex& b = m.vertices[m.indices[i + 1]];
        const SDL_Vertex& c = m.vertices[m.indices[i + 2]];
        const double area = std::abs(cross(a.position, b.position, c.position)) * 4;
        for (const SDL_Vertex* v : {&a, &b, &c})
            worst = std::max({worst, area * std::ceil(v->tex_coord.x * tw), area * std::ceil(v->tex_coord.y * th)});
    }
    return worst;
}

double meshArea(const sdl::SoftMesh& m) {
    double sum = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
        sum += std::abs(cross(m.vertices[m.indices[i]].position, m.vertices[m.indices[i + 1]].position,
                              m.vertices[m.indices[i + 2]].position)) / 2;
    return sum;
}

TEST(SoftMesh, EveryTriangleStaysWithinTheBlittersThirtyTwoBitsAndTheCellsCoverWhatShows) {
    // The first case is the cover's backdrop at 2300 x 1725, where the player died.
    const Quad cases[] = {
        placed("an upright backdrop at 2.25 times", 1024, 768, 2.246, 0, 0, 0, 1448, 1086, 2300, 1725),
        placed("a turned cat at 4K", 900, 700, 3, 17, 800, -300, 1024, 800, 3840, 2160),
        placed("a mirrored drawing", 800, 800, -3, 0, 3000, 100, 1024, 1024, 3840, 2160),
        placed("half off the left and the top", 2000, 2000, 2, 45, -900, -2500, 2048, 2048, 3840, 2160),
        placed("a huge zoom far past the window", 1000, 1000, 60, 5, -30000, -30000, 2048, 2048, 3840, 2160),
    };
    for (const Quad& q : cases) {
        sdl::SoftMesh mesh;
        sdl::softQuadMesh(q.corners, {255, 255, 255, 255}, q.textureW, q.textureH, q.outputW, q.outputH, mesh);
        ASSERT_FALSE(mesh.indices.empty()) << q.name;
        EXPECT_LE(worstProduct(mesh, q.textureW, q.textureH), double(INT_MAX)) << q.name;
        // The cells meet at shared corners: the mesh covers no less than what
        // of the quad lies on the output.
        sdl::SoftMesh whole;
        sdl::softQuadMesh(q.corners, {255, 255, 255, 255}, 1, 1, 1 << 20, 1 << 20, whole);
        EXPECT_LE(meshArea(mesh), meshArea(whole) * 1.0001) << q.name;
        EXPECT_LT(mesh.indices.size(), 6u * 4096) << q.name;
        for (const SDL_Vertex& v : mesh.vertices) {
            EXPECT_GE(v.tex_coord.x, 0) << q.name;
            EXPECT_LE(v.tex_coord.x, 1) << q.name;
        }
    }
}

TEST(SoftMesh, ASmallQuadIsTheTwoTrianglesItAlwaysWas) {
    const Quad q = placed("small", 200, 100, 1.5, 30, 400, 300, 300, 150, 1280, 720);
    sdl::SoftMesh mesh;
    sdl::softQuadMesh(q.corners, {10, 20, 30, 40}, q.textureW, q.textureH, q.outputW, q.outputH, mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    const int expected[] = {0, 1, 3, 0, 3, 2};
    ASSERT_EQ(mesh.indices.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(mesh.indices[i], expected[i]);
    // Corners exactly as given, in the grid's order: top-left, top-right, bottom-left, bottom-right.
    const int corner[] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(mesh.vertices[i].position.x, q.corners[corner[i]].x);
        EXPECT_EQ(mesh.vertices[i].position.y, q.corners[corner[i]].y);
        EXPECT_EQ(mesh.vertices[i].color.a, 40);
    }
}

TEST(SoftMesh, NothingIsLaidForAQuadThatCannotShow) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Quad cases[] = {
        placed("wholly off the window", 3000, 3000, 2, 10, 9000, 9000, 2048, 2048, 3840, 2160),
        {"flat", {{0, 0}, {4000, 0}, {4000, 0}, {0, 0}}, 1024, 1024, 3840, 2160},
        {"not a number", {{nan, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, 1024, 1024, 3840, 2160},
    };
    for (const Quad& q : cases) {
        sdl::SoftMesh mesh;
        mesh.indices = {1, 2, 3};  // what a quad before left there
        sdl::softQuadMesh(q.corners, {255, 255, 255, 255}, q.textureW, q.textureH, q.outputW, q.outputH, mesh);
        EXPECT_TRUE(mesh.indices.empty()) << q.name;
    }
}

}  // namespace
