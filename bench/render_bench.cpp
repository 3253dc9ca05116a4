// Per-frame cost of drawing the crowd scenes of tests/sdl/data/crowd with SDL's
// software renderer into a 1280 x 720 surface (no window, no present): a backdrop
// and 30 (PAGINA) or 240 (FOLLA) figures moving, turning, scaling and fading.
// Each iteration ticks the stage once and draws the frame, so rasters made for a
// turn or a size in between are counted too; the tick alone is a few microseconds.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/quiet_services.h"
#include "bench/software_target.h"
#include "runtime/asset_loader.h"
#include "runtime/stage.h"

#ifndef STORYBOOK_SOURCE_DIR
#define STORYBOOK_SOURCE_DIR "."
#endif

namespace {

const std::filesystem::path kCrowd = std::filesystem::path(STORYBOOK_SOURCE_DIR) / "tests/sdl/data/crowd";

struct Crowd {
    explicit Crowd(const std::string& scene)
        : loaded(rt::loadTimelines(kCrowd / "timelines")) {
        stage = std::make_unique<rt::Stage>(
            quiet.with(loaded.library, factory));
        stage->start("STORIA");
        stage->root().playFrom(1, scene);
    }
    void frame() {
        stage->tick();
        target.renderer->draw(stage->root(), target.scaling());
        SDL_RenderPresent(target.sdlRenderer);
        target.renderer->endFrame();
    }

    rt::LoadResult loaded;
    rt::ClipFactory factory;
    bench::QuietServices quiet;
    std::unique_ptr<rt::Stage> stage;
    bench::SoftwareTarget target{kCrowd / "art", SDL_PIXELFORMAT_ARGB8888};
};

void BM_DrawCrowd(benchmark::State& state, const char* scene) {
    Crowd crowd(scene);
    if (!crowd.target.renderer || !crowd.loaded.library.find("STORIA")) {
        state.SkipWithError("cannot set up the crowd scene");
        return;
    }
    // The first second: rasters of the opening sizes are made and held.
    for (int i = 0; i < 60; ++i) crowd.frame();
    const std::size_t resamples = crowd.target.renderer->cache().resamples();
    const std::size_t pixels = crowd.target.renderer->cache().resampledPixels();
    for (auto _ : state) crowd.frame();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["resamples_per_frame"] = double(crowd.target.renderer->cache().resamples() - resamples) / frames;
    state.counters["resampled_px_per_frame"] = double(crowd.target.renderer->cache().resampledPixels() - pixels) / frames;
    state.counters["rasterizations"] = static_cast<double>(crowd.target.renderer->cache().rasterizations());
    state.counters["cache_MB"] = static_cast<double>(crowd.target.renderer->cache().bytes()) / (1 << 20);
    if (!crowd.stage->reports().empty()) state.SkipWithError("the crowd scene reported a problem");
}

BENCHMARK_CAPTURE(BM_DrawCrowd, PAGINA, "PAGINA")->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(BM_DrawCrowd, FOLLA, "FOLLA")->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
