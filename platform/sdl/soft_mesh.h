#pragma once
// A textured quad cut for SDL's software renderer.
//
// That renderer finds each pixel's texel as the texture coordinate times the
// triangle's doubled area in half pixels, in 32 bits (SDL 2.26's triangle
// blitter). A drawing some hundreds of texels across spread over a large window
// (the stage scaled two and a bit times or more) overflows that product, and the
// blitter reads far outside the texture: the player died of it on large windows
// and fullscreen on 4K screens. So where the processor draws, a quad is laid as a
// grid of cells each small enough for its texture, over just the part of the quad
// that reaches the output; the cells share their corners, so they meet without
// seams or overlaps.
#include <SDL.h>

#include <vector>

namespace sdl {

struct SoftMesh {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;  // three a triangle
};

// The largest area in output pixels that one cell may cover for a texture whose
// longer side is `textureSide` texels.
double softCellArea(int textureSide);

// Lays the quad whose corners (the texture's top-left, top-right, bottom-right
// and bottom-left, on the output) are `corners` into `mesh`, cut to
// softCellArea of the texture, over the part of it that lies on an output of
// `outputW` x `outputH` pixels. An empty mesh: nothing of it shows (or it is
// flat, or not finite).
void softQuadMesh(const SDL_FPoint (&corners)[4], SDL_Color color, int textureW, int textureH, int outputW,
                  int outputH, SoftMesh& mesh);

}  // namespace sdl
