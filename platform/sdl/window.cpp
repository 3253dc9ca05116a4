#include "platform/sdl/window.h"

#include <SDL_image.h>

#include <memory>
#include <string_view>

namespace sdl {

ScreenMapping screenMapping(int windowWidth, int windowHeight, int outputWidth, int outputHeight) {
    ScreenMapping m;
    m.outputWidth = outputWidth;
    m.outputHeight = outputHeight;
    m.scaling = rt::computeScaling(outputWidth, outputHeight);
    if (windowWidth > 0 && windowHeight > 0 && outputWidth > 0 && outputHeight > 0) {
        m.pixelsPerPointX = double(outputWidth) / windowWidth;
        m.pixelsPerPointY = double(outputHeight) / windowHeight;
    }
    return m;
}

namespace {

// A GL that rasterizes on the processor (Mesa's llvmpipe, softpipe, swrast: a
// virtual X server, a machine without a GPU driver) costs several times what SDL's
// own software renderer does for flat 2D quads, and spreads over every core.
bool glIsEmulated(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name).substr(0, 6) != "opengl")
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString || !SDL_GL_GetCurrentContext()) return false;
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString(kGlRenderer);
    if (!name) return false;
    const std::string_view gl(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (gl.find(soft) != std::string_view::npos) return true;
    return false;
}

// Without a GPU's render node any GL there is must be emulated; finding that out
// by making a context would load the emulation (tens of MB) for nothing.
bool hasGpuNode() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().starts_with("renderD")) return true;
    return false;
}

}  // namespace

Window::Window(const WindowOptions& o) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window_) {
        error_ = SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    const Uint32 vsync = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // Unless a renderer was asked for by name, an emulated GL gives way to SDL's
    // software renderer, which then writes to the window directly (no GL under it).
    const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (!chosen && !hasGpuNode()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    else renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (renderer_ && !chosen && glIsEmulated(renderer_)) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = SDL_GetError();
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Window::~Window() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool Window::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::setFullscreen(bool on) {
    if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

ScreenMapping Window::mapping() const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return screenMapping(ww, wh, ow, oh);
}

SDL_Surface* Window::softwareSurface() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
    return SDL_GetWindowSurface(window_);
}

void Window::setTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

bool Window::saveScreenshot(const std::filesystem::path& file, std::string* error) const {
    auto fail = [&](std::string why) {
        if (error) *error = file.string() + ": " + why;
        return false;
    };
    int w = 0, h = 0;
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return fail(SDL_GetError());
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> shot(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
    if (!shot) return fail(SDL_GetError());
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0)
        return fail(SDL_GetError());
    if (IMG_SavePNG(shot.get(), file.c_str()) != 0) return fail(IMG_GetError());
    return true;
}

}  // namespace sdl
