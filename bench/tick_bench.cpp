// Per-tick cost of a display tree of N playing clips, in steady state.
//
// The tree: a one-frame root placing N looping clips. Each clip plays 24 frames,
// does light work in the actions of four of them (reads its label, moves a
// sibling, looks itself up by id) and has a per-frame tick armed on the stage.
// Every clip is kept busy on purpose, so the figures are an upper bound on what
// a scene of that size costs the runtime per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/alloc_counter.h"
#include "bench/quiet_services.h"
#include "runtime/stage.h"

namespace {

constexpr int kLoopFrames = 24;

class LoopClip : public rt::Clip {
public:
    LoopClip() {
        action(1, &LoopClip::readLabel);
        action(7, &LoopClip::moveSibling);
        action(13, &LoopClip::readLabel);
        action(19, &LoopClip::lookUpSelf);
    }

protected:
    void onCreated() override {
        listen(*this, rt::EventType::enterFrame, "tick", &LoopClip::onTick);
        // Instances are named "cN"; the sibling to move is the next one round.
        index_ = std::stoul(name().substr(1));
    }

private:
    void readLabel() { work_ += currentLabel().size(); }
    void moveSibling() {
        Clip& p = *parent();
        Clip& next = p.childAt((index_ + 1) % p.numChildren());
        next.setX(next.x() + 1);
    }
    void lookUpSelf() { work_ += stage().get(id()) == this ? 1 : 0; }
    void onTick(rt::Event&) { work_ += static_cast<std::size_t>(currentFrame()); }

    std::size_t index_ = 0;
    std::size_t work_ = 0;
};

struct World {
    explicit World(int clips) {
        rt::ClipDef loop;
        loop.type = "Loop";
        loop.frames = kLoopFrames;
        loop.labels = {{"start", 1}, {"middle", 9}, {"end", 17}};
        assets.add(loop);
        rt::ClipDef root;
        root.type = "Root";
        root.frames = 1;
        for (int i = 0; i < clips; ++i) {
            rt::Placement p;
            p.instance = "c" + std::to_string(i);
            p.type = "Loop";
            p.x = i;
            root.children.push_back(p);
        }
        assets.add(root);
        factory.add<LoopClip>("Loop");
        stage = std::make_unique<rt::Stage>(
            quiet.with(assets, factory));
        stage->start("Root");
        // Stagger the clips so that actions fall on every tick, not all on one.
        for (int i = 0; i < clips; ++i) stage->root().childAt(static_cast<std::size_t>(i)).playFrom(1 + i % kLoopFrames);
    }

    rt::AssetLibrary assets;
    rt::ClipFactory factory;
    bench::QuietServices quiet;
    std::unique_ptr<rt::Stage> stage;
};

void BM_Tick(benchmark::State& state) {
    const int clips = static_cast<int>(state.range(0));
    World world(clips);
    if (state.range(1) != 0) world.stage->root().stop();
    // Warm up: ten loops round, so every vector has reached its steady size.
    for (int i = 0; i < 10 * kLoopFrames; ++i) world.stage->tick(1.0 / 30);

    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) world.stage->tick(1.0 / 30);
    const std::uint64_t after = bench::allocationCount();

    state.counters["allocs_per_tick"] =
        static_cast<double>(after - before) / static_cast<double>(state.iterations());
    state.counters["clips"] = clips;
    if (world.stage->root().numChildren() != static_cast<std::size_t>(clips) || !world.stage->reports().empty())
        state.SkipWithError("the tree is not what the benchmark built");
}

// clips: the tree's size; root_held: 1 when the root is stopped, so that only the
// clips below it advance (a one-frame root that plays re-shows its frame each tick).
BENCHMARK(BM_Tick)
    ->ArgNames({"clips", "root_held"})
    ->Args({50, 0})
    ->Args({500, 0})
    ->Args({50, 1})
    ->Args({500, 1})
    ->Unit(benchmark::kMicrosecond);

// The instrument itself: one string too long for the small-string buffer per
// iteration must read as one allocation per iteration.
void BM_AllocationCounterSelfCheck(benchmark::State& state) {
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        std::string s(64, 'x');
        benchmark::DoNotOptimize(s.data());
    }
    state.counters["allocs_per_iteration"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AllocationCounterSelfCheck);

}  // namespace
