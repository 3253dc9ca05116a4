#include "platform/sdl/player.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "platform/sdl/file_watch.h"
#include "platform/sdl/frame_stats.h"
#include "platform/sdl/input.h"
#include "platform/sdl/author_panel.h"
#include "platform/sdl/keyboard_focus.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/volume.h"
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

double wallMs() { return double(SDL_GetPerformanceCounter()) * 1000 / double(SDL_GetPerformanceFrequency()); }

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
    KeyboardFocus focus(stage);
    AuthorPanel authorPanel(window.sdlWindow(), window.renderer(), o.authoring.sources);
    authorPanel.setOpen(o.debug || !o.inspect.empty());
    std::string toSelect = o.inspect;
    renderer.setDebug(authorPanel.isOpen());
    std::optional<FileWatch> watch;
    if (o.authoring.reload && !o.authoring.watch.empty()) watch.emplace(o.authoring.watch);
    std::optional<ReloadReport> lastReload;
    bool paused = false, stepPending = false;
    // Where the stage lies in the window: beside the author panel while it is open.
    auto stageMapping = [&] { return authorPanel.stageMapping(window.mapping()); };
    struct Shown {
        const PlayerOptions::WindowShown& tell;
        ~Shown() {
            if (tell) tell(nullptr, {});
        }
    } shown{o.windowShown};
    if (o.windowShown) o.windowShown(window.sdlWindow(), stageMapping);
    FrameTimes intervals, work, cpu;
    const bool wantShot = !o.screenshot.empty();
    const int maxTicks = std::max(o.maxCatchUpTicks, 1);
    std::optional<double> firstFrameMs;
    ProcessUsage usage;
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
        for (; reportsShown < reports.size(); ++reportsShown)
            std::fprintf(stderr, "report: %s\n", reportLine(reports[reportsShown]).c_str());
    };
    auto setPaused = [&](bool on) {
        paused = on;
        if (o.authoring.pause) o.authoring.pause(on);
    };
    auto reload = [&] {
        ReloadReport r = o.authoring.reload ? o.authoring.reload() : ReloadReport{};
        renderer.reloadArt();
        r.taken.push_back("drawings");
        r.tick = stage.tickCount();
        // File names and messages echo what is on disk.
        for (const std::string& p : r.problems)
            std::fprintf(stderr, "storybook: reload: %s\n", rt::escapeControls(p, false).c_str());
        lastReload = std::move(r);
        idleWork = static_cast<bool>(o.idle);  // sounds to decode again
        redraw = true;
    };
    // What the author panel asked for on the last frame, between ticks.
    auto carryOut = [&](AuthorPanelRequests r) {
        if (r.togglePause) setPaused(!paused);
        if (r.step && paused) stepPending = true;
        if (r.reload) reload();
        if (!r.scene.empty()) stage.jumpToScene(r.scene);
        if (r.label)
            if (rt::Clip* c = stage.get(r.label->clip)) {
                const std::string_view label = r.label->label, scene = r.label->scene;
                if (scene.empty()) r.label->hold ? c->holdAt(label) : c->playFrom(label);
                else r.label->hold ? c->holdAt(label, scene) : c->playFrom(label, scene);
            }
        if (r.play)
            if (rt::Clip* c = stage.get(r.play->first)) r.play->second ? c->play() : c->stop();
    };
    auto finish = [&](int rc) {
        showReports();
        if (o.stats) {
            std::fprintf(stderr, "storybook: %s\n", formatSummary("frame interval", intervals.summary()).c_str());
            std::fprintf(stderr, "storybook: %s\n", formatSummary("frame work", work.summary()).c_str());
            std::fprintf(stderr, "storybook: %s\n", formatSummary("frame cpu", cpu.summary()).c_str());
            if (firstFrameMs) std::fprintf(stderr, "storybook: first frame shown %.1f ms after launch\n", *firstFrameMs);
            for (const std::string& line : usage.report())
                std::fprintf(stderr, "storybook: %s\n", line.c_str());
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
    auto handle = [&](const SDL_Event& e) {
        if (e.type == SDL_QUIT) {
            quit = true;
        } else if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F1) {
            authorPanel.setOpen(!authorPanel.isOpen());
            renderer.setDebug(authorPanel.isOpen());
            redraw = true;
        } else if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F5) {
            reload();
        } else if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F6) {
            setPaused(!paused);
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F7) {
            stepPending = paused;
        } else if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11) {
            window.toggleFullscreen();
            redraw = true;
        } else if (authorPanel.handle(e, stage, window.mapping())) {
            // The panel's.
        } else if (e.type == SDL_KEYDOWN && !e.key.repeat && o.volume && o.volume->handleKey(e.key.keysym.sym)) {
            // The author panel shows the new volume with the next frame.
        } else if (focus.handle(e, stageMapping())) {
            // Keyboard play: the focus ring moves with the next frame.
        } else {
            input.handle(e, stageMapping());
            if (e.type == SDL_WINDOWEVENT) redraw = true;
        }
    };
    // Handles what SDL has queued; false once the window is to close.
    auto pump = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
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
        if (o.replay->pushDue(stage.tickCount(), stage.root(), stageMapping(), error)) return pump();
        // The path comes from the recording: its control characters are escaped.
        std::fprintf(stderr, "storybook: replay: %s\n", rt::escapeControls(error, false).c_str());
        return false;
    };
    // Between frames: a piece of idle work if there is time for one, else sleep
    // until the next tick is due or an event comes. The sleep is rounded up to
    // whole milliseconds, so the loop never wakes early only to wait again.
    // True when it slept to the end and nothing came: SDL has just looked for
    // events then, and looking again at once would only cost another round
    // trip to the display.
    auto between = [&](double wait) {
        if (wait > 0.004 && firstShown) {
            const double before = o.stats ? processCpuMs() : 0;
            if (idle()) {
                if (o.stats) usage.idle(processCpuMs() - before);
                return false;
            }
        }
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(wait * 1000)))) return true;
        handle(e);
        return false;
    };
    bool looked = false;  // for events just now, by the sleep
    for (;;) {
        if (!std::exchange(looked, false) && !pump()) break;
        carryOut(authorPanel.takeRequests());
        if (!toSelect.empty())
            if (const rt::Clip* c = toSelect == "." ? &stage.root() : stage.root().findPath(toSelect)) {
                authorPanel.select(c->id());
                toSelect.clear();
            }
        if (watch && watch->changed()) reload();

        backlog += clock.lap();
        if (paused) backlog = std::exchange(stepPending, false) ? 1 / stage.frameRate() : 0;
        const bool shotNow = wantShot && stage.tickCount() >= o.atFrame;
        // The author panel answers the pointer at the frame rate, even while the book is paused.
        const bool panelDue = authorPanel.isOpen() &&
                              double(SDL_GetPerformanceCounter() - lastPresent) / double(SDL_GetPerformanceFrequency()) >=
                                  1 / stage.frameRate();
        if (!shotNow && !redraw && !panelDue && backlog < 1 / stage.frameRate()) {
            looked = between(1 / stage.frameRate() - backlog);
            continue;
        }
        const Uint64 workStart = SDL_GetPerformanceCounter();
        const double cpuStart = processCpuMs();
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
        const ScreenMapping mapping = stageMapping();
        renderer.setTarget(window.softwareSurface());
        // A window event may have left the window showing something else.
        if (redraw) renderer.invalidate();
        renderer.setFocusRing(focus.ring(mapping));
        renderer.draw(stage.root(), mapping.scaling, !authorPanel.isOpen());
        if (authorPanel.isOpen()) {
            renderer.drawHitAreas(stage.root(), mapping.scaling);
            authorPanel.draw(stage, window.mapping(),
                             {paused, lastInterval, lastWork, lastReload ? &*lastReload : nullptr}, renderer.labels());
        }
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
        const double cpuEnd = processCpuMs();
        cpu.add(cpuEnd - cpuStart);
        if (o.stats) usage.frame(wallMs(), cpuEnd, cpuEnd - cpuStart);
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
