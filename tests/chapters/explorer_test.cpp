// The story explorer on the chapters: every path through their steps reaches
// the next interlude, and the graph it prints is the chapter's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What one explorer run left behind. `status` holds the exit code, or -1 when the command could
// not be started or did not exit normally; `out` holds stdout and stderr together, so a test can
// look for graph lines and complaints in one string.
struct Outcome {
    int status;
    std::string out;
};

// `env` is put before the command ("NAME=value ").
Outcome explore(const std::string& args, const std::string& env = "") {
    // The shell splits this line, so `args` may carry several options, and a path with a space in
    // it would fall apart. `env` stands first because an assignment before a command holds for
    // that command and the processes it starts, leaving the test's own environment alone.
    const std::string cmd = env + std::string(STORYBOOK_BIN_DIR) + "/story_explorer --assets " + STORYBOOK_ASSETS_DIR +
                            " " + args + " 2>&1";
    // Starting from -1 keeps a failed popen apart from the codes the tests expect, 0, 1 and 2.
    Outcome r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // Reading until fread returns 0 drains the pipe before pclose waits; a child with more output
    // than the pipe holds would otherwise still be writing. The bytes carry no terminator, hence
    // the append with a length.
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    const int status = pclose(p);
    // pclose gives a wait status, not the exit code: an exit with 2 comes back as 512 on Linux,
    // which WEXITSTATUS turns into 2 again. A status that tells of no normal exit becomes -1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(StoryExplorer, EveryPathOfChapterOneReachesTheFirstInterlude) {
    // The process id in the name keeps test processes running at the same time from writing over
    // each other's graph.
    const std::filesystem::path dot =
        std::filesystem::temp_directory_path() / ("story_explorer_ch1_" + std::to_string(::getpid()) + ".dot");
    const Outcome r = explore("--dot " + dot.string() + " 01_SC01_MURETTO");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("every path reaches 02_TR01_MURETTO"), std::string::npos) << r.out;
    // The exit code alone would not show which complaint was printed, so the text is searched too,
    // and the whole output is shown on failure.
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
    // In the dot file each step is a quoted node and the choice is the edge's label, so this one
    // line checks both ends of the last edge and what leads along it.
    EXPECT_NE(text.str().find("\"5S1\" -> \"exit 02_TR01_MURETTO\" [label=\"btn_attivo\"];"), std::string::npos)
        << text.str();
    std::filesystem::remove(dot);
}

// Chapters 4 and 5 end in action steps of a single cat; the big cat's raise in
// chapter 5 and the kitten's in chapter 4 hand over the turn however soon they come.
// Chapter 7's last step is started by the big cat or the door, never by btn_attivo.
// Chapter 8 offers a press on its sleeping dog in both of its steps.
TEST(StoryExplorer, EveryPathOfEachLaterChapterReachesItsInterludes) {
    struct Case {
        const char* scene;
        const char* reaches;
        // Fragments of the printed graph, each of which must appear unbroken: a step's heading
        // followed by its edges ties those edges to that step and to their order. A fragment that
        // begins with an indented edge names no step and may match under whichever step prints it.
        std::vector<const char*> edges;
    };
    // The closing newlines matter: without one, "exit 06_TR03_BOSCO" would also be found inside
    // "exit 06_TR03_BOSCO_BIS", and the shorter exit could vanish unnoticed.
    const Case cases[] = {
        {"03_SC02_GRONDAIA", "every path reaches 04_TR02_FINESTRE",
         {"step 2s2 at \"s2_start_gattone\": big cat active\n  press S_GATTINO -> 1s2g\n  btn_attivo -> 2s2\n"
          "  btn_attivo, raise S_GATTINO at once -> 1s2g\n",
          "step 2S_grondaia at frame 604: big cat active\n  press S_GATTINO -> 2S_grondaia\n"
          "  release btn_attivo -> exit 04_TR02_FINESTRE\n  tap B_GATTONE twice -> exit 04_TR02_FINESTRE\n"}},
        {"05_SC03_ALBERO", "every path reaches 06_TR03_BOSCO or 06_TR03_BOSCO_BIS",
         {"step 1s3 at \"s3_start_gattino\": kitten active\n  press B_GATTONE -> 2s3_b\n  btn_attivo -> 2s3_g_end\n"
          "  btn_attivo, raise B_GATTONE at once -> 2S3\n",
          "  press B_GATTONE -> 2S3\n  btn_attivo -> 2s3_g_end\n  wait for S_gattino_timer -> 5s5\n",
          "  press ramo_con_gatto -> 2s3_g\n  btn_attivo -> exit 06_TR03_BOSCO\n",
          "step 5s5 at frame 898: kitten active\n  btn_attivo -> exit 06_TR03_BOSCO_BIS\n"}},
        {"07_SC04_FIUME", "every path reaches 08_TR04_PRATO",
         {"step 2s4 at \"s4_start_gattone\": big cat active\n  press S_GATTINO -> 1s4\n  btn_attivo -> 2s4\n"
          "  btn_attivo, raise S_GATTINO at once -> 1s4\n  btn_attivo, raise S_GATTINO late -> 1s4\n",
          "step 1s4 at \"s4_start_gattino\": kitten active\n  press B_GATTONE -> 2s4\n  btn_attivo -> 3s4\n",
          "step 3s4 at frame 656: kitten active\n  btn_attivo -> 5S4bb\n",
          "step 5S4bb at frame 861: big cat active\n  btn_attivo -> exit 08_TR04_PRATO\n"}},
        {"09_SC05_CANCELLO", "every path reaches 10_TR05_ORTO",
         {"step 1s5 at \"s5_start_gattino\": kitten active\n  press B_GATTONE -> 2s5\n  btn_attivo -> 1s5\n"
          "  btn_attivo, raise B_GATTONE at once -> 2s5\n  btn_attivo, raise B_GATTONE late -> 2s5\n",
          "step 2s5 at \"s5_start_gattone\": big cat active\n  press S_GATTINO -> 1s5\n  btn_attivo -> 1S99\n",
          "step 1S99 at frame 499: kitten active\n  btn_attivo -> exit 10_TR05_ORTO\n"}},
        {"11_SC06_IRRIGATORE", "every path reaches 12_TR06_PANNI",
         {"step 1s6 at \"s6_start_gattino\": kitten active\n  press B_GATTONE -> 2s6\n  btn_attivo -> 1s6\n"
          "  btn_attivo, raise B_GATTONE at once -> 2s6\n",
          "step 2s6 at \"s6_start_gattone\": big cat active\n  press S_GATTINO -> 1s6\n"
          "  btn_attivo -> exit 12_TR06_PANNI\n"}},
        {"13_SC07_PORTA", "every path reaches 14_TR07_CASA",
         {"step 2s7 at \"s7_start_gattone\": big cat active\n  press S_GATTINO -> 1s7\n  btn_attivo -> 2s7\n"
          "  btn_attivo, raise S_GATTINO at once -> 1s7\n",
          "  press B_GATTONE -> 2s7\n  btn_attivo -> 3S13\n",
          "step 3S13 at frame 517: big cat active\n  press B_GATTONE -> exit 14_TR07_CASA\n"
          "  press btn_attivo_porta -> exit 14_TR07_CASA\n"}},
        {"15_SC08_CANE", "every path reaches 16_TR08_CASABUIA",
         {"step 2s8 at \"s8_start_gattone\": big cat active\n  press S_GATTINO -> 1s8\n"
          "  btn_attivo -> 2s8\n  btn_attivo, raise S_GATTINO at once -> 1s8\n",
          "  press cane -> 2s8\n",
          "step 1s8 at \"s8_start_gattino\": kitten active\n  press B_GATTONE -> 2s8\n"
          "  btn_attivo -> exit 16_TR08_CASABUIA\n",
          "  press cane -> 1s8\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const Outcome r = explore(c.scene);
        // EXPECT rather than ASSERT, so one chapter's failure still lets its edges and the
        // remaining chapters be checked.
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find(c.reaches), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("problem:"), std::string::npos) << r.out;
        for (const char* edge : c.edges) EXPECT_NE(r.out.find(edge), std::string::npos) << edge << '\n' << r.out;
    }
}

// A clip drawn over the middle of another's tap area takes the child's tap:
// here the seated kitten steps in front of the big cat in the big cat's step.
TEST(StoryExplorer, AClipCoveringAnArmedCatIsAProblem) {
    namespace fs = std::filesystem;
    // The test changes a timeline, so it works on its own copy of the assets and leaves the shared
    // ones as they are.
    const fs::path dir = fs::temp_directory_path() / ("story_explorer_covered_" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would make the copies below fail, since
    // they refuse to overwrite existing files.
    fs::remove_all(dir);
    fs::create_directories(dir / "sounds");
    fs::copy(fs::path(STORYBOOK_ASSETS_DIR) / "timelines", dir / "timelines");
    // Of the sounds only the catalogue is copied, into the folder made above, as copy_file does
    // not create missing parents.
    fs::copy_file(fs::path(STORYBOOK_ASSETS_DIR) / "sounds" / "catalogue.json", dir / "sounds" / "catalogue.json");
    const fs::path chapter = dir / "timelines" / "chapter1.json";
    std::stringstream text;
    text << std::ifstream(chapter).rdbuf();
    std::string json = text.str();
    // The big cat's standby in its first step, moved back beside the kitten.
    const std::string from = "\"frame\": 281,\n              \"x\": 150,";
    // The search text includes the line break and the indentation, so reformatting the JSON or
    // moving the cat makes it miss. The assertion then stops the test before it runs on an
    // unchanged chapter.
    const std::size_t at = json.find(from);
    ASSERT_NE(at, std::string::npos);
    json.replace(at, from.size(), "\"frame\": 281,\n              \"x\": 220,");
    // The temporary stream closes at the end of this statement, so the whole file is written
    // before the explorer opens it.
    std::ofstream(chapter) << json;

    // Built by hand because explore() always passes the shared assets folder.
    const std::string cmd = std::string(STORYBOOK_BIN_DIR) + "/story_explorer --assets " + dir.string() +
                            " 01_SC01_MURETTO 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int status = pclose(p);
    // A problem found on the way ends the run with 1, unlike the 2 of a scene that is refused.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << out;
    EXPECT_NE(out.find("problem: step 2S1: the middle of B_GATTONE's tap area is covered by livello.S_GATTINO"),
              std::string::npos)
        << out;
    fs::remove_all(dir);
}

// The kitchen's one step waits for the fridge, whose press leaves for an
// ending; the explorer's books keep their stores in a folder of their own.
TEST(StoryExplorer, TheKitchensFridgeStepLeadsToAnEnding) {
    // The explorer inherits this working directory, so a store saved under a relative path would
    // land here, where the last check looks for it.
    const std::filesystem::path here = std::filesystem::current_path();
    const Outcome r = explore("17_TR09_CUCINA");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("step S17 at frame 810: kitten active\n  press frigorifero -> exit 18_FINALE_salsiccia\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("every path reaches an ending"), std::string::npos) << r.out;
    // A further armed control beside the fridge would be reported with these words; the step must
    // offer the fridge alone.
    EXPECT_EQ(r.out.find("also armed"), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(here / "^finali_scene.json"));
}

TEST(StoryExplorer, AScenePlayedByNoChapterIsRefused) {
    const Outcome r = explore("02_TR01_MURETTO");
    // Refusal has its own exit code, 2, so it cannot be mistaken for a walk that found a problem.
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("no chapter is played in scene '02_TR01_MURETTO'"), std::string::npos) << r.out;
}

TEST(StoryExplorer, TheGraphAsAPictureDrawnByGraphviz) {
    namespace fs = std::filesystem;
    const fs::path svg = fs::temp_directory_path() / ("story_explorer_ch1_" + std::to_string(::getpid()) + ".svg");
    const Outcome r = explore("--svg " + svg.string() + " 01_SC01_MURETTO");
    ASSERT_EQ(r.status, 0) << r.out;
    std::stringstream text;
    text << std::ifstream(svg).rdbuf();
    // Removed as soon as it is read, so a failing check below leaves no picture behind and the
    // second run starts without one.
    fs::remove(svg);
    const std::string picture = text.str();
    EXPECT_NE(picture.find("<svg"), std::string::npos) << picture.substr(0, 400);
    // The angle brackets pin the whole label: a bare "5S1" could also match inside a longer text
    // or a node's title.
    for (const char* shown : {">5S1</text>", ">exit 02_TR01_MURETTO</text>", ">btn_attivo, raise B_GATTONE at once</text>"})
        EXPECT_NE(picture.find(shown), std::string::npos) << shown;
    EXPECT_FALSE(fs::exists(svg.string() + ".dot.tmp")) << "the graph handed to dot is cleaned up";

    // Without dot to draw it, the run says so and fails.
    const Outcome none = explore("--svg " + svg.string() + " 01_SC01_MURETTO", "PATH=/nonexistent ");
    // The explorer is started by a path with slashes, which the shell does not look up in PATH, so
    // the empty PATH hides only dot. A 1 therefore comes from the explorer itself; a command the
    // shell cannot find would give 127.
    EXPECT_EQ(none.status, 1) << none.out;
    EXPECT_NE(none.out.find("cannot run Graphviz's dot"), std::string::npos) << none.out;
}

TEST(StoryExplorer, ListsTheChaptersItCanWalk) {
    const Outcome r = explore("--chapters");
    ASSERT_EQ(r.status, 0) << r.out;
    // rfind from position 0 can match only at the very start, so this checks that chapter one is
    // the first line, and the newline that nothing follows its name.
    EXPECT_EQ(r.out.rfind("01_SC01_MURETTO\n", 0), 0u) << r.out;
    EXPECT_EQ(r.out.find("02_TR01_MURETTO"), std::string::npos) << "interludes are walked by no level clip";
}

}  // namespace
