#pragma once
// The real book on its own timelines, read headless by scripts, with the session
// kept between scripts so a test can look at the clips in between.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "platform/headless/catalogue.h"
#include "platform/headless/runner.h"
#include "platform/headless/script.h"
#include "runtime/asset_loader.h"
#include "shell/register.h"
#include "shell/story_timeline.h"

namespace covertest {

class Book : public ::testing::Test {
protected:
    void SetUp() override {
        loaded = rt::loadTimelines(std::filesystem::path(STORYBOOK_ASSETS_DIR) / "timelines");
        ASSERT_TRUE(loaded.ok());
        book::registerBook(factory);
    }

    // Launches the book on a device; the story timeline is on its frame 1.
    void launch(rt::DeviceInfo device = {}, std::uint64_t seed = 1) {
        traceText.str("");
        errors.str("");
        headless::SessionSettings settings;
        settings.device = std::move(device);
        settings.seed = seed;
        settings.storeDir = std::filesystem::temp_directory_path() / "cover_tests_store";
        session.reset();
        session = std::make_unique<headless::Session>(loaded.library, factory, trace, settings);
        headless::addSounds(headless::readCatalogue(std::filesystem::path(STORYBOOK_ASSETS_DIR) / "sounds" /
                                                    "catalogue.json"),
                            session->mixer());
        ASSERT_TRUE(session->stage().start("STORIA"));
    }

    // Runs a script on the launched book, strictly; returns the exit status.
    int run(const std::string& script) {
        headless::Runner runner(*session, errors);
        return runner.run(headless::parseScript(script), {.maxFrames = {}, .strict = true});
    }

    // Launch and run in one go.
    int read(const std::string& script, rt::DeviceInfo device = {}, std::uint64_t seed = 1) {
        launch(std::move(device), seed);
        return run(script);
    }

    rt::Clip* clip(std::string_view path) {
        rt::Stage& s = session->stage();
        return path == "." ? &s.root() : s.root().findPath(path);
    }
    book::StoryGlobals& globals() { return book::storyOf(session->stage().root())->globals(); }
    std::string traceAfter(std::size_t from) const { return traceText.str().substr(from); }
    static std::size_t count(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
        return n;
    }

    rt::LoadResult loaded;
    rt::ClipFactory factory;
    std::ostringstream traceText;
    rt::StreamTrace trace{traceText};
    std::ostringstream errors;
    std::unique_ptr<headless::Session> session;
};

// Waits until the cover has come to its main page at launch.
inline constexpr const char* kToMainPage = "wait frame transizione 415\nwait stopped transizione\n";

}  // namespace covertest
