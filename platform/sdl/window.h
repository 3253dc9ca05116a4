#pragma once
// The player's window and its renderer. The 1024 x 768 stage is scaled uniformly
// to fit the window and pinned to its top edge (rt::computeScaling); what lies
// beyond the stage's edges is drawn in the extra width or height, not clipped.
#include <SDL.h>

#include <filesystem>
#include <string>

#include "runtime/geometry.h"
#include "runtime/scaling.h"

namespace sdl {

struct WindowOptions {
    std::string title = "storybook";  // the book names itself (app/book.h)
    int width = 1280;  // window size when not fullscreen
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

// From window coordinates (mouse), or a finger's 0..1 position over the window,
// to stage units. Renderer output pixels may outnumber window coordinates on
// high-density screens; the stage is laid out in output pixels.
struct ScreenMapping {
    rt::StageScaling scaling;  // in output pixels
    double pixelsPerPointX = 1;
    double pixelsPerPointY = 1;
    int outputWidth = 0;
    int outputHeight = 0;

    rt::Point windowToStage(rt::Point window) const {
        return scaling.toStage({window.x * pixelsPerPointX, window.y * pixelsPerPointY});
    }
    rt::Point normalizedToStage(double nx, double ny) const {
        return scaling.toStage({nx * outputWidth, ny * outputHeight});
    }
    rt::Point stageToWindow(rt::Point stage) const {
        const rt::Point px = scaling.toScreen(stage);
        return {px.x / pixelsPerPointX, px.y / pixelsPerPointY};
    }
};

ScreenMapping screenMapping(int windowWidth, int windowHeight, int outputWidth, int outputHeight);

class Window {
public:
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The window's own surface when SDL's software renderer draws to it (the
    // same pixels), else null.
    SDL_Surface* softwareSurface() const;

    bool fullscreen() const;
    void setFullscreen(bool on);  // the desktop's resolution, no mode switch
    void toggleFullscreen() { setFullscreen(!fullscreen()); }
    ScreenMapping mapping() const;
    void setTitle(const std::string& title);

    // The frame drawn so far (call before presenting it) as a PNG file.
    bool saveScreenshot(const std::filesystem::path& file, std::string* error) const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string error_;
};

}  // namespace sdl
