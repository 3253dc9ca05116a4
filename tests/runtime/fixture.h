#pragma once
// A stage built from hand-made clip definitions, with every service recorded so
// that a test can read back what the runtime did, in order.
//
// Test clips write "note" trace lines (TestClip::note); handlers armed from a test
// can do the same through StageTest::note. Since notes, sound calls, scene changes
// and reports all land in one trace, a test that compares notes() compares the
// order in which things happened.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/headless/temp_dir.h"
#include "platform/headless/virtual_mixer.h"
#include "runtime/stage.h"

namespace rtest {

class RecordingTrace final : public rt::Trace {
public:
    struct Line {
        std::uint64_t tick;
        std::string kind;
        std::string details;
    };
    void line(std::uint64_t tick, std::string_view kind, std::string_view details) override {
        lines.push_back({tick, std::string(kind), std::string(details)});
    }
    // Details of the lines of one kind, in order.
    std::vector<std::string> of(std::string_view kind) const {
        std::vector<std::string> out;
        for (const Line& l : lines)
            if (l.kind == kind) out.push_back(l.details);
        return out;
    }
    // Every line as the trace file shows it: "TICK KIND DETAILS".
    std::vector<std::string> text() const {
        std::vector<std::string> out;
        for (const Line& l : lines)
            out.push_back(std::to_string(l.tick) + " " + l.kind + (l.details.empty() ? "" : " " + l.details));
        return out;
    }
    std::vector<Line> lines;
};

// The virtual mixer, with every call the facade makes written down.
class RecordingSound final : public rt::SoundBackend {
public:
    bool hasAsset(std::string_view asset) const override { return mixer.hasAsset(asset); }
    double lengthMs(std::string_view asset) const override { return mixer.lengthMs(asset); }
    rt::ChannelId play(std::string_view asset, double startMs, int loops) override {
        calls.push_back("play " + std::string(asset) + " " + rt::formatNumber(startMs) + " " +
                        std::to_string(loops));
        return mixer.play(asset, startMs, loops);
    }
    double positionMs(rt::ChannelId ch) const override { return mixer.positionMs(ch); }
    bool isPlaying(rt::ChannelId ch) const override { return mixer.isPlaying(ch); }
    void stop(rt::ChannelId ch) override {
        calls.push_back("stop " + std::to_string(ch));
        mixer.stop(ch);
    }
    void stopAll() override {
        calls.push_back("stopAll");
        mixer.stopAll();
    }
    headless::VirtualMixer mixer;
    std::vector<std::string> calls;
};

// Shows nothing; remembers what it was asked.
class RecordingWeb final : public rt::WebBackend {
public:
    void create(rt::WebViewId id) override { calls.push_back("create " + std::to_string(id)); }
    void show(rt::WebViewId id) override { calls.push_back("show " + std::to_string(id)); }
    void setArea(rt::WebViewId id, rt::Rect a) override {
        calls.push_back("area " + std::to_string(id) + " " + rt::formatNumber(a.x) + " " + rt::formatNumber(a.y) +
                        " " + rt::formatNumber(a.width) + " " + rt::formatNumber(a.height));
    }
    void load(rt::WebViewId id, std::string_view url) override {
        calls.push_back("load " + std::to_string(id) + " " + std::string(url));
    }
    void dispose(rt::WebViewId id) override { calls.push_back("dispose " + std::to_string(id)); }
    void openExternal(std::string_view url) override { calls.push_back("external " + std::string(url)); }
    std::vector<std::string> calls;
};

// A fresh directory for the local store, removed with the fixture.
using headless::TempDir;

// The name a note gives a clip: its instance path, or "root" for the root.
inline std::string who(const rt::Clip& c) {
    const std::string p = c.path();
    return p.empty() ? std::string("root") : p;
}

class TestClip : public rt::Clip {
protected:
    // "PATH WHAT", as a "note" trace line.
    void note(std::string_view what) { stage().trace("note", who(*this) + " " + std::string(what)); }
    // "PATH fN": the frame just shown, relative to its scene.
    void noteFrame() { note("f" + std::to_string(currentFrame())); }
};

// Notes every frame it shows on its first `Frames` frames.
template <int Frames>
class Recorder : public TestClip {
public:
    Recorder() {
        for (int f = 1; f <= Frames; ++f) action(f, &Recorder::arrive);
    }

private:
    void arrive() { noteFrame(); }
};

// --- definitions

struct Label {
    std::string name;
    int frame;
};

inline rt::ClipDef clipDef(std::string type, int frames, std::vector<Label> labels = {},
                           std::vector<rt::Placement> children = {}) {
    rt::ClipDef d;
    d.type = std::move(type);
    d.file = "test";
    d.frames = frames;
    for (Label& l : labels) d.labels.push_back({std::move(l.name), l.frame});
    d.children = std::move(children);
    return d;
}

inline rt::Placement place(std::string instance, std::string type, int from, int to) {
    rt::Placement p;
    p.instance = std::move(instance);
    p.type = std::move(type);
    p.from = from;
    p.to = to;
    return p;
}

inline rt::Placement placeAt(std::string instance, std::string type, int from, int to, double x, double y) {
    rt::Placement p = place(std::move(instance), std::move(type), from, to);
    p.x = x;
    p.y = y;
    return p;
}

// A plain clip of one frame with a rectangular hit area.
inline rt::ClipDef boxDef(std::string type, rt::Rect area, int frames = 1) {
    rt::ClipDef d = clipDef(std::move(type), frames);
    d.hit.kind = rt::HitShape::Kind::rect;
    d.hit.area = area;
    return d;
}

// --- the fixture

class StageTest : public ::testing::Test {
protected:
    StageTest() : store(dir.path() / "store") {}

    void TearDown() override {
        // A report means the content is broken; here it means the test's own
        // definitions are, unless the test is about reports.
        if (stage_ && !reportsAllowed_)
            for (const rt::Report& r : stage_->reports())
                ADD_FAILURE() << "unexpected report: " << r.clip << " frame=" << r.frame << " " << r.message;
    }

    void define(rt::ClipDef d) { assets.add(std::move(d)); }
    template <class T>
    void use(std::string type) {
        factory.add<T>(std::move(type));
    }

    // Builds the stage; start() also creates the story timeline.
    rt::Stage& makeStage() {
        stage_ = std::make_unique<rt::Stage>(rt::Services{assets, factory, sound, web, store, random, device, trace,
                                                          [this] { ++backDefaults; }});
        return *stage_;
    }
    rt::Stage& start(std::string_view rootType) {
        rt::Stage& s = makeStage();
        EXPECT_TRUE(s.start(rootType));
        return s;
    }
    rt::Stage& stage() { return *stage_; }
    rt::Clip& root() { return stage_->root(); }
    template <class T>
    T& rootAs() {
        return dynamic_cast<T&>(stage_->root());
    }
    rt::Clip& clip(std::string_view path) {
        rt::Clip* c = root().findPath(path);
        EXPECT_NE(c, nullptr) << path;
        return c ? *c : stage_->absent();
    }

    void tick(int n = 1, double seconds = 1.0 / 30) {
        for (int i = 0; i < n; ++i) stage_->tick(seconds);
    }

    void note(std::string what) { stage_->trace("note", std::move(what)); }
    std::vector<std::string> notes() const { return trace.of("note"); }
    void clearTrace() { trace.lines.clear(); }

    // The test is about reports: TearDown does not fail on them.
    const std::vector<rt::Report>& reports() {
        reportsAllowed_ = true;
        return stage_->reports();
    }

    // A handler that notes `text` when it runs.
    rt::Handler noting(std::string text) {
        return [this, text = std::move(text)](rt::Event&) { note(text); };
    }

    rt::AssetLibrary assets;
    rt::ClipFactory factory;
    RecordingSound sound;
    RecordingWeb web;
    TempDir dir;
    rt::LocalStore store;
    rt::SequenceRandom random{{0.25, 0.75}};
    rt::DeviceInfo device;
    RecordingTrace trace;
    int backDefaults = 0;

private:
    std::unique_ptr<rt::Stage> stage_;
    bool reportsAllowed_ = false;
};

}  // namespace rtest
