// The least a program showing a full window on this display costs, for the
// player's figures to be read against: it opens a window as the player does
// where the processor draws (SDL's window surface, no GL), and for each frame
// copies a whole window's picture onto that surface and presents it, sleeping
// until the next frame is due. At exit it prints what `storybook --stats`
// prints, in the same words, so one script can read both:
//
//   bare_window [--frames N] [--fps F] [--window WxH] [--static]
//
// --static presents the first frame only and then waits, as a page waiting for
// a touch would if nothing on it moved.
#include <SDL.h>

#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/frame_stats.h"

namespace {

double processCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1000 + double(ts.tv_nsec) / 1e6;
}

double msSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

struct Args {
    int frames = 400;
    double fps = 30;
    int width = 1280, height = 720;
    bool still = false;
};

bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--static") {
            a.still = true;
        } else if (arg == "--frames" && value) {
            a.frames = std::atoi(argv[++i]);
        } else if (arg == "--fps" && value) {
            a.fps = std::atof(argv[++i]);
        } else if (arg == "--window" && value && std::sscanf(argv[++i], "%dx%d", &a.width, &a.height) == 2) {
        } else {
            std::fprintf(stderr, "usage: bare_window [--frames N] [--fps F] [--window WxH] [--static]\n");
            return false;
        }
    }
    return a.frames > 0 && a.fps > 0 && a.width > 0 && a.height > 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto launched = std::chrono::steady_clock::now();
    Args args;
    if (!parse(argc, argv, args)) return 2;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, args.width,
                                          args.height, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || surface->format->BytesPerPixel != 4) {
        std::fprintf(stderr, "bare_window: no 32-bit window surface: %s\n", SDL_GetError());
        return 1;
    }
    // Two pictures, so that every frame's copy changes every pixel: a whole
    // backdrop sliding is about that.
    std::vector<Uint32> pictures[2];
    for (int p = 0; p < 2; ++p) {
        pictures[p].resize(std::size_t(surface->w) * std::size_t(surface->h));
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                pictures[p][std::size_t(y) * std::size_t(surface->w) + std::size_t(x)] =
                    SDL_MapRGB(surface->format, Uint8(x + p * 40), Uint8(y), Uint8(x ^ y));
    }
    sdl::FrameTimes intervals, cpu;
    double firstFrameMs = 0, cpuAtFirst = 0;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 period = Uint64(double(frequency) / args.fps);
    Uint64 due = SDL_GetPerformanceCounter(), lastPresent = 0;
    int shown = 0;
    bool quit = false;
    for (int frame = 0; frame < args.frames && !quit; ++frame) {
        if (frame == 0 || !args.still) {
            const double cpuStart = processCpuMs();
            SDL_LockSurface(surface);
            const std::vector<Uint32>& src = pictures[frame % 2];
            for (int y = 0; y < surface->h; ++y)
                std::memcpy(static_cast<Uint8*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch,
                            src.data() + std::size_t(y) * std::size_t(surface->w), std::size_t(surface->w) * 4);
            SDL_UnlockSurface(surface);
            SDL_UpdateWindowSurface(window);
            const double cpuEnd = processCpuMs();
            cpu.add(cpuEnd - cpuStart);
            ++shown;
            const Uint64 now = SDL_GetPerformanceCounter();
            if (lastPresent != 0) intervals.add(double(now - lastPresent) * 1000 / double(frequency));
            lastPresent = now;
            if (frame == 0) {
                firstFrameMs = msSince(launched);
                cpuAtFirst = cpuEnd;
            }
        }
        due += period;
        const Uint64 now = SDL_GetPerformanceCounter();
        const int waitMs = now < due ? int((due - now) * 1000 / frequency) + 1 : 0;
        SDL_Event e;
        if (waitMs > 0 && SDL_WaitEventTimeout(&e, waitMs) && e.type == SDL_QUIT) quit = true;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
    }
    const double after = processCpuMs() - cpuAtFirst;
    std::fprintf(stderr, "storybook: %s\n", sdl::formatSummary("frame interval", intervals.summary()).c_str());
    std::fprintf(stderr, "storybook: %s\n", sdl::formatSummary("frame cpu", cpu.summary()).c_str());
    std::fprintf(stderr, "storybook: first frame shown %.1f ms after launch\n", firstFrameMs);
    std::fprintf(stderr, "storybook: process cpu after the first frame %.1f ms over %d frames (%d shown)\n", after,
                 args.frames, shown);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
