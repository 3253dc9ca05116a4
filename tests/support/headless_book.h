#pragma once
// The real book on its own timelines and sounds, read headless by scripts as a
// tester would, strictly: any problem it reports about its content fails the
// reading. The session stays between scripts, so a test can look at the clips
// in between or go on reading.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/catalogue.h"
#include "platform/headless/runner.h"
#include "platform/headless/script.h"
#include "runtime/asset_loader.h"
#include "shell/register.h"
#include "shell/story_timeline.h"

namespace booktest {

class HeadlessBook : public ::testing::Test {
protected:
    void SetUp() override {
        loaded = rt::loadTimelines(std::filesystem::path(STORYBOOK_ASSETS_DIR) / "timelines");
        ASSERT_TRUE(loaded.ok());
        book::registerBook(factory);
        // Each test runs in a process of its own, in parallel with the others and
        // with other checkouts' suites: one store folder per test and process
        // keeps their writes apart, and each reading starts from an empty store.
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("storybook_test_store_") + info->test_suite_name() + "_" + info->name() +
                           "_" + std::to_string(::getpid());
        for (char& c : name)
            if (c == '/') c = '_';
        storeDir = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(storeDir);
    }
    void TearDown() override {
        session.reset();
        std::error_code ec;
        std::filesystem::remove_all(storeDir, ec);
    }

    // Launches the book on a device; the story timeline is on its frame 1. The
    // trace and the errors start empty.
    void launch(rt::DeviceInfo device = {}, std::uint64_t seed = 1) {
        traceText.str("");
        errors.str("");
        headless::SessionSettings settings;
        settings.device = std::move(device);
        settings.seed = seed;
        settings.storeDir = storeDir;
        session.reset();
        session = std::make_unique<headless::Session>(loaded.library, factory, trace, settings);
        headless::addSounds(headless::readCatalogue(std::filesystem::path(STORYBOOK_ASSETS_DIR) / "sounds" /
                                                    "catalogue.json"),
                            session->mixer());
        ASSERT_TRUE(session->stage().start("STORIA"));
    }

    // Runs a script on the launched book; returns the exit status.
    int run(const std::string& script) {
        headless::Runner runner(*session, errors);
        return runner.run(headless::parseScript(script), {.maxFrames = {}, .strict = true});
    }

    // Launch and run in one go; -1 when the book does not start.
    int read(const std::string& script, rt::DeviceInfo device = {}, std::uint64_t seed = 1) {
        launch(std::move(device), seed);
        if (::testing::Test::HasFatalFailure()) return -1;
        return run(script);
    }

    rt::Clip* clip(std::string_view path) {
        rt::Stage& s = session->stage();
        return path == "." ? &s.root() : s.root().findPath(path);
    }
    book::StoryGlobals& globals() { return book::storyOf(session->stage().root())->globals(); }

    std::string traced() const { return traceText.str(); }
    bool traces(const std::string& line) const { return traceText.str().find(line) != std::string::npos; }
    std::string traceAfter(std::size_t from) const { return traceText.str().substr(from); }

    static std::size_t count(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
        return n;
    }
    // How often `what` occurs in the trace.
    int count(const std::string& what) const { return static_cast<int>(count(traceText.str(), what)); }

    // True when each piece occurs in the trace after the one before it.
    ::testing::AssertionResult inOrder(const std::vector<std::string>& pieces) const {
        const std::string t = traceText.str();
        std::size_t at = 0;
        for (const std::string& p : pieces) {
            const std::size_t found = t.find(p, at);
            if (found == std::string::npos)
                return ::testing::AssertionFailure() << "'" << p << "' missing after offset " << at << "\n" << t;
            at = found + p.size();
        }
        return ::testing::AssertionSuccess();
    }

    rt::LoadResult loaded;
    rt::ClipFactory factory;
    std::ostringstream traceText;
    rt::StreamTrace trace{traceText};
    std::ostringstream errors;
    std::filesystem::path storeDir;
    std::unique_ptr<headless::Session> session;
};

}  // namespace booktest
