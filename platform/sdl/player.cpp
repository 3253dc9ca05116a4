#include "platform/sdl/player.h"

#include <SDL.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/sdl/frame_stats.h"
#include "platform/sdl/input.h"
#include "platform/sdl/renderer.h"
#include "runtime/stage.h"
#include "runtime/text.h"
#include "runtime/trace.h"

namespace sdl {

namespace {

std::string describe(std::string_view who, const rt::Clip& c) {
    std::string s(who);
    if (!c.currentScene().empty()) s += " scene " + std::string(c.currentScene());
    s += " frame " + std::to_string(c.currentFrame());
    const std::string_view label = c.currentLabel();
    s += " label " + (label.empty() ? std::string("-") : std::string(label));
    if (!c.isPlaying()) s += " (stopped)";
    return s;
}

class Clock {
public:
    Clock() : freq_(double(SDL_GetPerformanceFrequency())), last_(SDL_GetPerformanceCounter()) {}
    // Seconds since the previous call.
    double lap() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double s = double(now - last_) / freq_;
        last_ = now;
        return s;
    }
    double since(Uint64 then) const { return double(SDL_GetPerformanceCounter() - then) / freq_; }

private:
    double freq_;
    Uint64 last_;
};

// The overlay: what the story is doing, in the window, its title and on stderr.
class Overlay {
public:
    explicit Overlay(std::string title) : title_(std::move(title)) {}
    bool on = false;

    void show(Window& window, StageRenderer& renderer, rt::Stage& stage, const rt::StageScaling& scaling,
              double workMs, double intervalMs) {
        renderer.drawHitAreas(stage.root(), scaling);
        const std::string status = storyStatus(stage.root());
        char timing[160];
        std::snprintf(timing, sizeof timing, "tick %llu  %s fps  frame %.1f ms (work %.1f ms)",
                      static_cast<unsigned long long>(stage.tickCount()), rt::formatNumber(stage.frameRate()).c_str(),
                      intervalMs, workMs);
        int y = 8;
        std::string_view rest = status;
        // One line per clip described, for the window; the title and stderr get it whole.
        while (!rest.empty()) {
            const std::size_t bar = rest.find(" | ");
            renderer.text().draw(8, y, rest.substr(0, bar), {255, 255, 255, 255}, 2);
            y += 2 * DebugText::kGlyph + 6;
            if (bar == std::string_view::npos) break;
            rest.remove_prefix(bar + 3);
        }
        renderer.text().draw(8, y, timing, {180, 255, 180, 255}, 2);

        const Uint64 now = SDL_GetTicks64();
        if (now - titleAt_ >= 250) {
            window.setTitle(title_ + "  -  " + status);
            titleAt_ = now;
        }
        if (now - printedAt_ >= 1000) {
            std::fprintf(stderr, "storybook: %s | %s\n", status.c_str(), timing);
            printedAt_ = now;
        }
    }
    void hide(Window& window) { window.setTitle(title_); }

private:
    std::string title_;
    Uint64 titleAt_ = 0, printedAt_ = 0;
};

}  // namespace

std::string storyStatus(const rt::Clip& root) {
    std::string s = describe("story", root);
    for (const char* name : {"livello", "transizione"})
        if (const rt::Clip* c = root.child(name)) s += " | " + describe(name, *c);
    return s;
}

void requestQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

namespace {

// Processor time of the whole process (every thread: a GL driver may rasterize
// in its own), in ms.
double processCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1000 + double(ts.tv_nsec) / 1e6;
}

double peakMemoryMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024;  // kilobytes on Linux
}

}  // namespace

int runPlayer(rt::Stage& stage, const PlayerOptions& options) {
    PlayerOptions o = options;  // the replay is used up as it plays
    if (!stage.hasRoot()) {
        std::fprintf(stderr, "storybook: the story was not started\n");
        return 1;
    }
    Window window(o.window);
    if (!window.ok()) {
        std::fprintf(stderr, "storybook: cannot open a window: %s\n", window.error().c_str());
        return 1;
    }
    struct Shown {
        const std::function<void(const Window*)>& tell;
        ~Shown() {
            if (tell) tell(nullptr);
        }
    } shown{o.windowShown};
    if (o.windowShown) o.windowShown(&window);
    StageRenderer renderer(window.renderer(), o.artDir);
    renderer.setDebug(o.debug);
    if (o.debug) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(window.renderer(), &info);
        const ScreenMapping m = window.mapping();
        std::fprintf(stderr, "storybook: renderer %s, %dx%d pixels, stage scale %.4f\n", info.name ? info.name : "?",
                     m.outputWidth, m.outputHeight, m.scaling.scale);
    }
    InputTranslator input(stage, o.gestures);
    Overlay overlay(o.window.title);
    overlay.on = o.debug;
    FrameTimes intervals, work, cpu;
    const bool wantShot = !o.screenshot.empty();
    const int maxTicks = std::max(o.maxCatchUpTicks, 1);
    std::optional<double> firstFrameMs;
    std::size_t reportsShown = 0;
    bool idleWork = static_cast<bool>(o.idle), firstShown = false, rasterTurn = false;

    Clock clock;
    double backlog = 0;
    bool redraw = true;
    bool quit = false;
    Uint64 lastPresent = 0;
    double lastInterval = 0, lastWork = 0;
    auto showReports = [&] {
        const auto& reports = stage.reports();
        for (; reportsShown < reports.size(); ++reportsShown) {
            const rt::Report& r = reports[reportsShown];
            std::string line = "report: tick " + std::to_string(r.tick) + ", " + r.clip;
            if (r.frame != 0) line += " frame " + std::to_string(r.frame);
            std::fprintf(stderr, "%s: %s\n", line.c_str(), r.message.c_str());
        }
    };
    auto finish = [&](int rc) {
        showReports();
        if (o.stats) {
            std::fprintf(stderr, "storybook: %s\n", formatSummary("frame interval", intervals.summary()).c_str());
            std::fprintf(stderr, "storybook: %s\n", formatSummary("frame work", work.summary()).c_str());
            std::fprintf(stderr, "storybook: %s\n", formatSummary("frame cpu", cpu.summary()).c_str());
            if (firstFrameMs) std::fprintf(stderr, "storybook: first frame shown %.1f ms after launch\n", *firstFrameMs);
            const TextureCache& cache = renderer.cache();
            std::fprintf(stderr, "storybook: peak memory %.1f MB, %zu drawings rasterized (%zu ahead of a frame, %zu between frames)\n",
                         peakMemoryMb(), cache.rasterizations(), cache.prefetched(), cache.rasterizedIdle());
        }
        if (rc == 0 && o.strict && !stage.reports().empty()) {
            const std::size_t n = stage.reports().size();
            std::fprintf(stderr, "strict: %zu %s\n", n, n == 1 ? "report" : "reports");
            rc = 1;
        }
        stage.trace("end", rc == 0 ? "" : "failed");
        return rc;
    };
    // Handles what SDL has queued; false once the window is to close.
    auto pump = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                quit = true;
            } else if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F1) {
                overlay.on = !overlay.on;
                if (!overlay.on) overlay.hide(window);
                redraw = true;
            } else if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11) {
                window.toggleFullscreen();
                redraw = true;
            } else {
                input.handle(e, window.mapping());
                if (e.type == SDL_WINDOWEVENT) redraw = true;
            }
        }
        return !quit;
    };
    // A piece of work for the time between frames, once the first is shown: a
    // drawing the renderer expects to need soon and the caller's work (sounds),
    // one of each in turn, so that neither waits for all of the other. Drawings
    // are wished for anew every frame, so they are asked for even after running
    // out. False when there was nothing to do.
    auto idle = [&] {
        rasterTurn = !rasterTurn;
        if ((rasterTurn || !idleWork) && renderer.cache().rasterizeNext()) return true;
        if (!idleWork) return false;
        idleWork = o.idle();
        return true;
    };
    // Replayed input due at this tick goes through SDL's queue like any other.
    auto replay = [&] {
        if (!o.replay || o.replay->done()) return true;
        std::string error;
        if (o.replay->pushDue(stage.tickCount(), stage.root(), window.mapping(), error)) return pump();
        // The path comes from the recording: its control characters are escaped.
        std::fprintf(stderr, "storybook: replay: %s\n", rt::escapeControls(error, false).c_str());
        return false;
    };
    for (;;) {
        if (!pump()) break;

        backlog += clock.lap();
        const Uint64 workStart = SDL_GetPerformanceCounter();
        const double cpuStart = processCpuMs();
        const bool shotNow = wantShot && stage.tickCount() >= o.atFrame;
        int ticks = 0;
        while (!shotNow && ticks < maxTicks && backlog >= 1 / stage.frameRate()) {
            if (!replay()) {
                if (quit) return finish(0);
                return finish(1);
            }
            const double step = 1 / stage.frameRate();
            input.beginTick();
            stage.tick();
            backlog -= step;
            ++ticks;
            if (wantShot && stage.tickCount() >= o.atFrame) break;
        }
        showReports();
        // Far behind (a stall, a debugger): drop the rest instead of racing to catch up.
        if (ticks == maxTicks) backlog = std::min(backlog, 1 / stage.frameRate());

        const bool shotDue = wantShot && stage.tickCount() >= o.atFrame;
        if (ticks == 0 && !redraw && !shotDue) {
            const double wait = 1 / stage.frameRate() - backlog;
            const bool worked = wait > 0.004 && firstShown && idle();
            if (!worked && wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000));
            continue;
        }
        const ScreenMapping mapping = window.mapping();
        renderer.setTarget(window.softwareSurface());
        // A window event may have left the window showing something else.
        if (redraw) renderer.invalidate();
        renderer.draw(stage.root(), mapping.scaling, !overlay.on);
        if (overlay.on) overlay.show(window, renderer, stage, mapping.scaling, lastWork, lastInterval);
        if (shotDue) {
            std::string error;
            if (!window.saveScreenshot(o.screenshot, &error)) {
                std::fprintf(stderr, "storybook: cannot save the screenshot: %s\n", error.c_str());
                return finish(1);
            }
            return finish(0);
        }
        lastWork = clock.since(workStart) * 1000;
        work.add(lastWork);
        renderer.present(window.sdlWindow());
        renderer.endFrame();
        cpu.add(processCpuMs() - cpuStart);
        firstShown = true;
        if (!firstFrameMs && o.launched)
            firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *o.launched).count();
        const Uint64 now = SDL_GetPerformanceCounter();
        if (lastPresent != 0) {
            lastInterval = double(now - lastPresent) * 1000 / double(SDL_GetPerformanceFrequency());
            intervals.add(lastInterval);
        }
        lastPresent = now;
        redraw = false;
    }
    return finish(0);
}

}  // namespace sdl
