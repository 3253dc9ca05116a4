// The story explorer on the chapters: every path through their steps reaches
// their interlude, and the graph it prints is the chapter's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Outcome {
    int status;
    std::string out;
};

Outcome explore(const std::string& args) {
    const std::string cmd = std::string(STORYBOOK_BIN_DIR) + "/story_explorer --assets " + STORYBOOK_ASSETS_DIR +
                            " " + args + " 2>&1";
    Outcome r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(StoryExplorer, EveryPathOfChapterOneReachesTheFirstInterlude) {
    const std::filesystem::path dot =
        std::filesystem::temp_directory_path() / ("story_explorer_ch1_" + std::to_string(::getpid()) + ".dot");
    const Outcome r = explore("--dot " + dot.string() + " 01_SC01_MURETTO");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("every path reaches 02_TR01_MURETTO"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("problem:"), std::string::npos) << r.out;
    // The graph's main edges, as the chapter's flow has them.
    for (const char* edge : {"step 1S1 at \"s1_start_gattino\": kitten active\n  press B_GATTONE -> 2S1\n"
                             "  btn_attivo -> 1S1\n  btn_attivo, raise B_GATTONE at once -> 2S1\n",
                             "  btn_attivo -> 5S1\n", "step 5S1 at \"s1_sel_a2_gattone\": big cat active\n"
                             "  press S_GATTINO -> 6S1\n  btn_attivo -> exit 02_TR01_MURETTO\n",
                             "  press B_GATTONE -> 5S1\n  btn_attivo -> 6S1\n"})
        EXPECT_NE(r.out.find(edge), std::string::npos) << edge << '\n' << r.out;
    std::ifstream f(dot);
    std::stringstream text;
    text << f.rdbuf();
    EXPECT_NE(text.str().find("\"5S1\" -> \"exit 02_TR01_MURETTO\" [label=\"btn_attivo\"];"), std::string::npos)
        << text.str();
    std::filesystem::remove(dot);
}

// Chapter 8: the dog tap is one of each step's choices and never leaves it.
TEST(StoryExplorer, EveryPathOfChapterEightReachesTheDarkHouse) {
    const Outcome r = explore("15_SC08_CANE");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("every path reaches 16_TR08_CASABUIA"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("problem:"), std::string::npos) << r.out;
    for (const char* edge : {"step 2s8 at \"s8_start_gattone\": big cat active\n  press S_GATTINO -> 1s8\n"
                             "  btn_attivo -> 2s8\n  btn_attivo, raise S_GATTINO at once -> 1s8\n",
                             "  press cane -> 2s8\n",
                             "step 1s8 at \"s8_start_gattino\": kitten active\n  press B_GATTONE -> 2s8\n"
                             "  btn_attivo -> exit 16_TR08_CASABUIA\n",
                             "  press cane -> 1s8\n"})
        EXPECT_NE(r.out.find(edge), std::string::npos) << edge << '\n' << r.out;
}

// A clip drawn over the middle of another's tap area takes the child's tap:
// here the seated kitten steps in front of the big cat in the big cat's step.
TEST(StoryExplorer, AClipCoveringAnArmedCatIsAProblem) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("story_explorer_covered_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sounds");
    fs::copy(fs::path(STORYBOOK_ASSETS_DIR) / "timelines", dir / "timelines");
    fs::copy_file(fs::path(STORYBOOK_ASSETS_DIR) / "sounds" / "catalogue.json", dir / "sounds" / "catalogue.json");
    const fs::path chapter = dir / "timelines" / "chapter1.json";
    std::stringstream text;
    text << std::ifstream(chapter).rdbuf();
    std::string json = text.str();
    // The big cat's standby in its first step, moved back beside the kitten.
    const std::string from = "\"frame\": 281,\n              \"x\": 150,";
    const std::size_t at = json.find(from);
    ASSERT_NE(at, std::string::npos);
    json.replace(at, from.size(), "\"frame\": 281,\n              \"x\": 220,");
    std::ofstream(chapter) << json;

    const std::string cmd = std::string(STORYBOOK_BIN_DIR) + "/story_explorer --assets " + dir.string() +
                            " 01_SC01_MURETTO 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int status = pclose(p);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << out;
    EXPECT_NE(out.find("problem: step 2S1: the middle of B_GATTONE's tap area is covered by livello.S_GATTINO"),
              std::string::npos)
        << out;
    fs::remove_all(dir);
}

TEST(StoryExplorer, AScenePlayedByNoChapterIsRefused) {
    const Outcome r = explore("02_TR01_MURETTO");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("no chapter is played in scene '02_TR01_MURETTO'"), std::string::npos) << r.out;
}

}  // namespace
