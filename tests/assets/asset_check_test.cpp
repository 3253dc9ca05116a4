/*
 * Writes small folders of timeline files, runs checkAssets on them and compares both its return
 * value and the exact text it prints. A folder without problems gives 0 and a clip count, a folder
 * with problems gives 1 and a closing count of them. The last test runs the same check on the
 * timelines the book ships with.
 */
#include "runtime/asset_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace rt {
namespace {

// Gives each test an empty folder of its own; the test name and the process id in its path keep
// runs at the same time apart.
class CheckDir : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("storybook_check_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        // A run that was killed may have left a folder under the same name, and its files would
        // add to the counts.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    std::filesystem::path dir_;
};

TEST_F(CheckDir, PrintsOneLinePerProblemThenTheCount) {
    write("a.json", R"({"clips": {"A": {"frames": 5, "labels": {"standby": 9},
                                        "children": [{"name": "x", "type": "MISSING"}]}}})");
    write("b.json", "[");
    std::ostringstream out;
    // Three problems still return 1: the value says whether there were problems, not how many.
    EXPECT_EQ(checkAssets(dir_, out), 1);
    EXPECT_EQ(out.str(),
              "a.json: A: label 'standby' at frame 9 is past the last frame (5)\n"
              "b.json: not valid JSON: line 1, column 2: syntax error while parsing value - unexpected end of input; "
              "expected '[', '{', or a literal\n"
              "a.json: A: child 'x' has type 'MISSING', which no timeline file defines\n"
              "3 problems\n");
}

TEST_F(CheckDir, NestingPastTheInstanceLimitIsOneLineNamingTheClip) {
    // T24 is a leaf and each earlier type holds two of the next, so Ti brings 2^(25-i) - 2
    // instances: 131070 for T8, 262142 for T7, the first past 200000.
    std::string clips = R"("T24": {"frames": 1})";
    for (int i = 0; i < 24; ++i)
        clips += ", \"T" + std::to_string(i) + R"(": {"frames": 1, "children": [{"name": "a", "type": "T)" +
                 std::to_string(i + 1) + R"("}, {"name": "b", "type": "T)" + std::to_string(i + 1) + "\"}]}";
    write("boom.json", "{\"clips\": {" + clips + "}}");
    std::ostringstream out;
    EXPECT_EQ(checkAssets(dir_, out), 1);
    EXPECT_EQ(out.str(),
              "boom.json: T7: one instance brings more than 200000 instances with it (its children, theirs and so "
              "on), the limit: its children are dropped\n1 problem\n");
}

TEST_F(CheckDir, CleanFolderReportsTheClipCount) {
    write("a.json", R"({"clips": {"A": {"frames": 5}, "B": {"frames": 1}}})");
    std::ostringstream out;
    EXPECT_EQ(checkAssets(dir_, out), 0);
    EXPECT_EQ(out.str(), "assets ok (2 clips)\n");
}

TEST_F(CheckDir, MissingFolderFails) {
    std::ostringstream out;
    EXPECT_EQ(checkAssets(dir_ / "absent", out), 1);
    // Only two fragments are compared, so the rest of the wording is free.
    EXPECT_NE(out.str().find("does not exist"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("1 problem\n"), std::string::npos) << out.str();
}

// The book as shipped must load cleanly.
TEST(ShippedAssets, TimelinesLoadWithoutProblems) {
    std::ostringstream out;
    EXPECT_EQ(checkAssets(STORYBOOK_ASSETS_DIR "/timelines", out), 0) << out.str();
}

}  // namespace
}  // namespace rt
