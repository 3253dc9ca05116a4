// The story explorer on chapter 1: every path through its steps reaches the
// first interlude, and the graph it prints is the chapter's.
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

TEST(StoryExplorer, AScenePlayedByNoChapterIsRefused) {
    const Outcome r = explore("02_TR01_MURETTO");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("no chapter is played in scene '02_TR01_MURETTO'"), std::string::npos) << r.out;
}

}  // namespace
