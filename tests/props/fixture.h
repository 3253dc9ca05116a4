#pragma once
// The book's real prop timelines and classes on a bare stage: a root clip that
// places the props a test names, the catalogue's sounds in a recording mixer.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/runtime/fixture.h"
#include "platform/headless/catalogue.h"
#include "runtime/asset_loader.h"
#include "shell/register.h"

namespace proptest {

class PropStage : public rtest::StageTest {
protected:
    // Places each (instance, type) under a one-frame root and starts it.
    void placeProps(const std::vector<std::pair<std::string, std::string>>& props) {
        rt::LoadResult loaded = rt::loadTimelines(std::filesystem::path(STORYBOOK_ASSETS_DIR) / "timelines");
        ASSERT_TRUE(loaded.ok());
        assets = std::move(loaded.library);
        book::registerBook(factory);
        headless::addSounds(
            headless::readCatalogue(std::filesystem::path(STORYBOOK_ASSETS_DIR) / "sounds" / "catalogue.json"),
            sound.mixer);
        std::vector<rt::Placement> children;
        double x = 100;
        for (const auto& [instance, type] : props) children.push_back(rtest::placeAt(instance, type, 1, 1, x += 100, 400));
        define(rtest::clipDef("PROP_STAGE", 1, {}, std::move(children)));
        start("PROP_STAGE");
    }

    // A touch begin on the clip at `path`, dispatched by the next tick.
    void touch(std::string_view path) {
        stage().queueTouchBegin(clip(path).id());
        tick();
    }
    // Ticks until `path` shows `frame` (at most `limit` ticks); false if it never does.
    bool tickUntilFrame(std::string_view path, int frame, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (clip(path).currentFrame() == frame) return true;
            tick();
        }
        return clip(path).currentFrame() == frame;
    }
    // The assets played since the last clearSounds(), in order.
    std::vector<std::string> played() const {
        std::vector<std::string> out;
        for (const std::string& c : sound.calls)
            if (c.rfind("play ", 0) == 0) out.push_back(c.substr(5, c.find(' ', 5) - 5));
        return out;
    }
    void clearSounds() { sound.calls.clear(); }
};

}  // namespace proptest
