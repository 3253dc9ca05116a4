#pragma once
// A 1280 x 720 surface standing for the window, with SDL's software renderer on
// it and the stage renderer blending straight onto it, as the player does where
// the processor draws. No window, no present.
#include <SDL.h>

#include <filesystem>
#include <memory>

#include "platform/sdl/renderer.h"

namespace bench {

struct SoftwareTarget {
    SoftwareTarget(const std::filesystem::path& art, Uint32 format) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, format);
        if (surface) sdlRenderer = SDL_CreateSoftwareRenderer(surface);
        if (sdlRenderer) renderer = std::make_unique<sdl::StageRenderer>(sdlRenderer, art);
        if (renderer) renderer->setTarget(surface);
    }
    ~SoftwareTarget() {
        renderer.reset();
        if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
        if (surface) SDL_FreeSurface(surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    rt::StageScaling scaling() const { return rt::computeScaling(surface->w, surface->h); }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<sdl::StageRenderer> renderer;
};

}  // namespace bench
