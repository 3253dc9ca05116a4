#pragma once
// Each cat clip of the book's own timelines on a page of its own, on a stage
// whose randomness a test can script draw by draw (falling back to a seeded
// source), with every sound and report written down.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/catalogue.h"
#include "runtime/asset_loader.h"
#include "runtime/random.h"
#include "runtime/stage.h"
#include "shell/register.h"
#include "tests/runtime/fixture.h"

namespace cats_test {

// The cat clip types a test may show; each gets a page "PAGE_<type>" holding it as `cat`.
inline const char* const kCatTypes[] = {
    "B_GATTONE_alzato_67",          "B_GATTONE_seduto_55",          "B_corpoT_seduto_29",
    "B_GATTONE_si_alza_57",         "B_GATTONE_trotto_loop_79",     "B_GATTONE_trotto_foglie_326",
    "B_GATTONE_trotto_calzini_415", "B_GATTONE_camm_quatta_552",    "B_GATTONE_gattino_camm_171",
    "S_GATTINO_alzato_66",          "S_GATTINO_seduto_5",           "S_corpoT_seduto_6",
    "S_GATTINO_si_alza__7__20",     "S_GATTINO_trotto_loop_77",     "S_GATTINO_trotto_foglie_324",
    "S_GATTINO_trotto_calzini_421", "S_GATTINO_camm_loop_81",       "S_GATTINO_frontale_172",
    "S_GATTINO_spaventato_202",     "S_corpoT_spaventato_203",
};

class ScriptedRandom final : public rt::RandomSource {
public:
    explicit ScriptedRandom(std::uint64_t seed) : seeded_(seed) {}
    double next() override {
        if (queued.empty()) return seeded_.next();
        const double v = queued.front();
        queued.pop_front();
        return v;
    }
    std::deque<double> queued;

private:
    rt::SeededRandom seeded_;
};

class CatsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        library_ = new rt::LoadResult(rt::loadTimelines(std::filesystem::path(STORYBOOK_ASSETS_DIR) / "timelines"));
        std::string pages = "{\"clips\": {";
        bool first = true;
        for (const char* type : kCatTypes) {
            pages += std::string(first ? "" : ",") + "\"PAGE_" + type + "\": {\"frames\": 1, \"children\": [" +
                     "{\"name\": \"cat\", \"type\": \"" + type + "\", \"x\": 512, \"y\": 600}]}";
            first = false;
        }
        pages += "}}";
        rt::loadTimelineText(pages, "cat_pages.json", *library_);
        rt::validateLibrary(*library_);
    }
    static void TearDownTestSuite() {
        delete library_;
        library_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(library_->ok()) << library_->problems.front().message;
        book::registerBook(factory);
        headless::addSounds(
            headless::readCatalogue(std::filesystem::path(STORYBOOK_ASSETS_DIR) / "sounds" / "catalogue.json"),
            sound.mixer);
    }

    void TearDown() override {
        if (stage_)
            for (const rt::Report& r : stage_->reports())
                ADD_FAILURE() << "report: " << r.clip << " frame=" << r.frame << " " << r.message;
    }

    // A fresh stage showing `type` as `cat`, seeded with `seed`; returns the cat.
    rt::Clip& show(std::string_view type, std::uint64_t seed = 1) {
        stage_.reset();
        random_ = std::make_unique<ScriptedRandom>(seed);
        stage_ = std::make_unique<rt::Stage>(
            rt::Services{library_->library, factory, sound, web, store, *random_, device, trace, {}});
        EXPECT_TRUE(stage_->start("PAGE_" + std::string(type)));
        trace.lines.clear();
        return at("cat");
    }
    rt::Clip& at(std::string_view path) {
        rt::Clip* c = stage_->root().findPath(path);
        EXPECT_NE(c, nullptr) << path;
        return c ? *c : stage_->absent();
    }
    rt::Stage& stage() { return *stage_; }
    ScriptedRandom& random() { return *random_; }

    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) stage_->tick(1.0 / 30);
    }
    // Ticks until `c` stops; the ticks it took, or -1 after `cap`.
    int runToRest(rt::Clip& c, int cap = 600) {
        for (int i = 0; i < cap; ++i) {
            if (!c.isPlaying()) return i;
            tick();
        }
        return c.isPlaying() ? -1 : cap;
    }
    // The sound assets started since the trace was last cleared, in order.
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (const std::string& d : trace.of("sound play")) out.push_back(d.substr(0, d.find(' ')));
        return out;
    }
    // Whether the idle handler `name` of `cat` is registered on the eye clip `eyes`.
    bool armed(rt::Clip& cat, std::string_view eyes, std::string_view name) {
        rt::Clip* e = cat.child(eyes);
        return e && stage_->listeners().has(rt::EventType::enterFrame, cat.id(), name, e->id());
    }

    rt::ClipFactory factory;
    rtest::RecordingSound sound;
    rtest::RecordingWeb web;
    rtest::TempDir dir;
    rt::LocalStore store{dir.path() / "store"};
    rt::DeviceInfo device;
    rtest::RecordingTrace trace;

private:
    static inline rt::LoadResult* library_ = nullptr;
    std::unique_ptr<ScriptedRandom> random_;
    std::unique_ptr<rt::Stage> stage_;
};

}  // namespace cats_test
