// Cost of placing a clip with N children and of taking them away again: the
// story timeline starts on a scene whose one clip holds N children, each arming
// a per-frame tick on the stage and a handler of its own when created (as the
// scene camera does), then enters a scene without them.
//
// Both must grow in proportion to N: 100 000 children, within what a timeline
// file may hold, start in well under a second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/quiet_services.h"
#include "runtime/stage.h"

namespace {

class Armed : public rt::Clip {
protected:
    void onCreated() override {
        stage().addTick(id(), id(), "tick", [this](rt::Event&) { ++ticks_; });
        listen(*this, rt::EventType::removed, "gone", &Armed::gone);
    }

private:
    void gone(rt::Event&) { stage().removeTick(id(), id(), "tick"); }
    int ticks_ = 0;
};

rt::AssetLibrary crowdLibrary(int children) {
    rt::AssetLibrary assets;
    rt::ClipDef armed;
    armed.type = "Armed";
    armed.frames = 2;
    assets.add(armed);
    rt::ClipDef crowd;
    crowd.type = "Crowd";
    crowd.frames = 1;
    for (int i = 0; i < children; ++i) {
        rt::Placement p;
        p.instance = "c" + std::to_string(i);
        p.type = "Armed";
        crowd.children.push_back(p);
    }
    assets.add(crowd);
    rt::ClipDef root;
    root.type = "Root";
    root.frames = 2;
    root.scenes = {{"CROWD", 1, 1}, {"EMPTY", 2, 1}};
    rt::Placement p;
    p.instance = "crowd";
    p.type = "Crowd";
    root.children.push_back(p);
    assets.add(root);
    return assets;
}

void BM_StartManyChildren(benchmark::State& state) {
    const int children = static_cast<int>(state.range(0));
    const rt::AssetLibrary assets = crowdLibrary(children);
    rt::ClipFactory factory;
    factory.add<Armed>("Armed");
    bench::QuietServices quiet;
    for (auto _ : state) {
        rt::Stage stage(quiet.with(assets, factory));
        stage.start("Root");
        stage.root().stop();
        stage.tick(1.0 / 30);
        if (stage.listeners().count(rt::EventType::enterFrame) != static_cast<std::size_t>(children)) {
            state.SkipWithError("the children did not arm their ticks");
            break;
        }
        stage.jumpToScene("EMPTY");
        stage.root().stop();
        stage.tick(1.0 / 30);
        if (stage.listeners().count(rt::EventType::enterFrame) != 0) {
            state.SkipWithError("the children's ticks outlived them");
            break;
        }
    }
    state.SetComplexityN(children);
}

BENCHMARK(BM_StartManyChildren)
    ->ArgName("children")
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
