#pragma once
// The headless book on a store of its own that starts empty: the kitchen's
// readings move the ending rotation on, so each test begins before the first.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/headless_book.h"

namespace endings_test {

class FreshStoreBook : public booktest::HeadlessBook {
protected:
    void SetUp() override {
        HeadlessBook::SetUp();
        std::filesystem::remove_all(storeDir);
    }
    void TearDown() override { std::filesystem::remove_all(storeDir); }

    std::filesystem::path storeFile() const { return storeDir / "^finali_scene.json"; }
    void writeStore(const std::string& contents) {
        std::filesystem::create_directories(storeDir);
        std::ofstream(storeFile(), std::ios::binary) << contents;
    }
    // Runs the launched book without failing on reports (a damaged store is one).
    int runLenient(const std::string& script) {
        headless::Runner runner(*session, errors);
        return runner.run(headless::parseScript(script), {.maxFrames = {}, .strict = false});
    }
    static std::string shippedScript(const std::string& name) {
        std::ifstream in(std::filesystem::path(STORYBOOK_ASSETS_DIR) / "scripts" / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

}  // namespace endings_test
