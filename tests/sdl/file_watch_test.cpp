// Watching the asset folders for authors' edits.
#include "platform/sdl/file_watch.h"

#include <gtest/gtest.h>

#include <fstream>

#include "test_stage.h"

namespace {

using namespace std::chrono_literals;
using Clock = sdl::FileWatch::Clock;

// The stream is closed before this returns, so the watch never looks at a half-written file here.
void write(const std::filesystem::path& p, const char* text) { std::ofstream(p) << text; }

TEST(FileWatch, AnEditCountsOnceTheFoldersAreQuiet) {
    sdltest::TempDir dir;
    std::filesystem::create_directories(dir.path() / "timelines");
    // A folder that does not exist must not make the watch fail.
    sdl::FileWatch watch({dir.path() / "timelines", dir.path() / "not there"});
    ASSERT_TRUE(watch.ok());
    // Time is passed in by the test, so settling is checked without sleeping.
    const Clock::time_point t = Clock::now();
    EXPECT_FALSE(watch.changed(t));

    write(dir.path() / "timelines" / "chapter.json", "{}");
    EXPECT_FALSE(watch.changed(t)) << "not yet settled";
    EXPECT_FALSE(watch.changed(t + 100ms));
    EXPECT_TRUE(watch.changed(t + sdl::FileWatch::kSettle));
    EXPECT_FALSE(watch.changed(t + 2 * sdl::FileWatch::kSettle)) << "once for each change";
}

TEST(FileWatch, OnlyTheKindsOfFileTheBookReadsCountAndNewFoldersAreWatched) {
    sdltest::TempDir dir;
    sdl::FileWatch watch({dir.path()});
    const Clock::time_point t = Clock::now();
    write(dir.path() / ".chapter.json.swp", "x");
    write(dir.path() / "notes.txt", "x");
    write(dir.path() / "chapter.json~", "x");
    EXPECT_FALSE(watch.changed(t));
    // A counted edit would have settled by now: the steps of one second below are enough for that.
    EXPECT_FALSE(watch.changed(t + 1s));

    std::filesystem::create_directories(dir.path() / "props");
    // The first call after an edit notices it and answers false; a call a second later reports it.
    // Each edit below follows this pair.
    EXPECT_FALSE(watch.changed(t + 1s));
    EXPECT_TRUE(watch.changed(t + 2s)) << "a folder made counts: files may come with it";
    // This folder was made after the watch, so the edit is seen only if the watch took the new
    // folder in.
    write(dir.path() / "props" / "lamp.svg", "<svg/>");
    EXPECT_FALSE(watch.changed(t + 3s));
    EXPECT_TRUE(watch.changed(t + 4s));
    std::filesystem::remove(dir.path() / "props" / "lamp.svg");
    EXPECT_FALSE(watch.changed(t + 5s));
    EXPECT_TRUE(watch.changed(t + 6s)) << "a removal too";
}

}  // namespace
