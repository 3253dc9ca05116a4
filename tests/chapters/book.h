#pragma once
// The real book, read headless from a script as a tester would, strict: any
// problem it reports about its content fails the reading.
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

namespace chapters_test {

class Book : public ::testing::Test {
protected:
    void SetUp() override {
        loaded = rt::loadTimelines(std::filesystem::path(STORYBOOK_ASSETS_DIR) / "timelines");
        ASSERT_TRUE(loaded.ok());
        book::registerBook(factory);
    }

    // Runs a script from launch; returns the exit status.
    int read(const std::string& script) {
        traceText.str("");
        errors.str("");
        headless::SessionSettings settings;
        settings.storeDir = std::filesystem::temp_directory_path() / "chapters_tests_store";
        session = std::make_unique<headless::Session>(loaded.library, factory, trace, settings);
        headless::addSounds(headless::readCatalogue(std::filesystem::path(STORYBOOK_ASSETS_DIR) / "sounds" /
                                                    "catalogue.json"),
                            session->mixer());
        if (!session->stage().start("STORIA")) return -1;
        headless::Runner runner(*session, errors);
        return runner.run(headless::parseScript(script), {.maxFrames = {}, .strict = true});
    }
    std::string traced() const { return traceText.str(); }
    bool traces(const std::string& line) const { return traceText.str().find(line) != std::string::npos; }

    rt::LoadResult loaded;
    rt::ClipFactory factory;
    std::ostringstream traceText;
    rt::StreamTrace trace{traceText};
    std::ostringstream errors;
    std::unique_ptr<headless::Session> session;
};

}  // namespace chapters_test
