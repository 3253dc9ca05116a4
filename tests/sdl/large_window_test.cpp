// The player under SDL's software renderer in windows up to the size of a 4K
// screen, and fullscreen on one, over the scenes whose drawings grow largest
// there: each run must end well and show its scene over the whole window.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "player_run.h"
#include "test_stage.h"
#include "virtual_display.h"

namespace {

namespace fs = std::filesystem;

struct Size {
    const char* args;
    int width, height;
    // Whether its players may start side by side. With no window manager, of
    // several windows asking the X server for fullscreen at once some stay at
    // their windowed size (a family's desktop has one player and a manager).
    bool together;
};

TEST(LargeWindow, EveryScaleUpToAFourKScreenIsDrawnWhole) {
    ASSERT_TRUE(fs::exists(sdltest::kPlayer)) << sdltest::kPlayer;
    sdltest::TempDir dir;
    const sdltest::VirtualDisplay server("3840x2160x24", dir.path() / "xvfb.log");
    if (server.display().empty()) GTEST_SKIP() << "no virtual X server: " << server.problem();
    // The cover, both woods of interlude 3, chapter 4, the dark house.
    const std::vector<std::string> scenes = {"", "06_TR03_BOSCO", "06_TR03_BOSCO_BIS", "07_SC04_FIUME",
                                             "16_TR08_CASABUIA"};
    const Size sizes[] = {{"--window 2300x1725", 2300, 1725, true},
                          {"--window 3840x2160", 3840, 2160, true},
                          {"--fullscreen", 3840, 2160, false}};
    // One size at a time, its scenes side by side where they may be (a
    // deferred run starts when its result is asked for, so one after the
    // other): five players at 4K are as many as a small machine holds at
    // once under the sanitizers.
    for (const Size& size : sizes) {
        std::vector<std::pair<std::unique_ptr<sdltest::TempDir>, std::future<sdltest::PlayerRun>>> runs;
        for (const std::string& scene : scenes) {
            auto where = std::make_unique<sdltest::TempDir>();
            const std::string args = (scene.empty() ? "" : "--scene " + scene + " ") + size.args +
                                     " --screenshot shot.png --at-frame 30";
            auto run = std::async(size.together ? std::launch::async : std::launch::deferred,
                                  [path = where->path(), args, display = server.display()] {
                                      return sdltest::runPlayer(path, display, R"({"events": []})", args,
                                                                "SDL_RENDER_DRIVER=software");
                                  });
            runs.emplace_back(std::move(where), std::move(run));
        }
        for (std::size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE((scenes[i].empty() ? "the cover" : scenes[i]) + " " + size.args);
            const sdltest::PlayerRun run = runs[i].second.get();
            EXPECT_EQ(run.status, 0) << run.errors;
            const sdltest::Shot shot = sdltest::readShot(runs[i].first->path() / "shot.png");
            EXPECT_EQ(shot.width, size.width);
            EXPECT_EQ(shot.height, size.height);
            // Drawn over the whole window (the stage, and what lies beside it),
            // not a black or flat frame.
            EXPECT_GT(shot.lit, std::size_t(size.width) * std::size_t(size.height) * 9 / 10);
            EXPECT_GT(shot.colours.size(), 100u);
        }
    }
}

}  // namespace
