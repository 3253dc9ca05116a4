// Per-frame cost of drawing the book's own scenes where the processor draws:
// SDL's software renderer on a 1280 x 720 surface standing for the window, each
// frame composed from what changed since the last (no window, no present). The
// first 60 frames of a scene are left out (its drawings are rasterized then),
// and 400 frames follow, so that each stays within its scene (the intro, the
// shortest of these, lasts 480; the cover and chapter 1 wait for a touch);
// each iteration ticks the stage once and draws, as the player does.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/quiet_services.h"
#include "bench/software_target.h"
#include "runtime/asset_loader.h"
#include "runtime/stage.h"
#include "shell/register.h"

#ifndef STORYBOOK_SOURCE_DIR
#define STORYBOOK_SOURCE_DIR "."
#endif

namespace {

const std::filesystem::path kAssets = std::filesystem::path(STORYBOOK_SOURCE_DIR) / "assets";

struct Book {
    explicit Book(const std::string& scene)
        : loaded(rt::loadTimelines(kAssets / "timelines")) {
        book::registerBook(factory);
        stage = std::make_unique<rt::Stage>(
            quiet.with(loaded.library, factory));
        started = stage->start("STORIA") && stage->jumpToScene(scene);
    }
    void frame() {
        stage->tick();
        target.renderer->draw(stage->root(), target.scaling(), true);
        target.renderer->endFrame();
    }

    rt::LoadResult loaded;
    rt::ClipFactory factory;
    bench::QuietServices quiet;
    std::unique_ptr<rt::Stage> stage;
    bool started = false;
    // The window's format where X11 has no alpha channel.
    bench::SoftwareTarget target{kAssets / "art", SDL_PIXELFORMAT_RGB888};
};

// `paced`: a pause the length of a frame at 30 per second after each one, as in
// the player, whose frames find the caches colder than frames drawn back to back.
void BM_DrawBook(benchmark::State& state, const char* scene, bool paced) {
    Book book(scene);
    if (!book.target.renderer || !book.started) {
        state.SkipWithError("cannot set up the scene");
        return;
    }
    for (int i = 0; i < 60; ++i) book.frame();
    double composed = 0, pixels = 0;
    for (auto _ : state) {
        book.frame();
        if (paced) {
            state.PauseTiming();
            SDL_Delay(33);
            state.ResumeTiming();
        }
        if (book.target.renderer->composed()) ++composed;
        for (const SDL_Rect& r : book.target.renderer->changed()) pixels += double(r.w) * r.h;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["composed"] = composed / frames;
    state.counters["changed_px_per_frame"] = pixels / frames;
    state.counters["rasterizations"] = static_cast<double>(book.target.renderer->cache().rasterizations());
}

BENCHMARK_CAPTURE(BM_DrawBook, cover, "COPERTINA", false)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK_CAPTURE(BM_DrawBook, cover_paced, "COPERTINA", true)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK_CAPTURE(BM_DrawBook, intro, "00_INTRO", false)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK_CAPTURE(BM_DrawBook, intro_paced, "00_INTRO", true)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK_CAPTURE(BM_DrawBook, chapter1, "01_SC01_MURETTO", false)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK_CAPTURE(BM_DrawBook, chapter1_paced, "01_SC01_MURETTO", true)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK_CAPTURE(BM_DrawBook, interlude2, "04_TR02_FINESTRE", false)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK_CAPTURE(BM_DrawBook, interlude2_paced, "04_TR02_FINESTRE", true)->Unit(benchmark::kMillisecond)->Iterations(400);

}  // namespace
