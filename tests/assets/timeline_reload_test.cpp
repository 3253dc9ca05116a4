// Reading the timelines again while the book runs: edits are taken, a broken
// file keeps its last good version, and the real book goes on where it was.
#include "runtime/timeline_reload.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/headless_book.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Has to be called while a test is running, because the test's name goes into the directory name.
// Together with the process id this keeps tests that run side by side out of each other's files.
// Anything left under the same name is wiped first, so every call hands back an empty directory.
fs::path scratch(const std::string& what) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = fs::temp_directory_path() /
                   ("storybook_reload_" + what + "_" + info->name() + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
// closed before the next line can read the file. Existing content is replaced.
void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// One "file: clip: message" line for each problem, and an empty string for none. A problem with no
// clip name leaves a gap between the colons, as in "chapter1.json: : not valid JSON".
std::string words(const std::vector<rt::AssetProblem>& problems) {
    std::string s;
    for (const rt::AssetProblem& p : problems) s += p.file + ": " + p.clip + ": " + p.message + "\n";
    return s;
}

// STORY places a child of type PROP, which only the prop file defines. Neither file is complete
// alone, so an edit to one can break the other.
const std::string kStory = R"({"clips": {"STORY": {"frames": 4, "children": [{"name": "p", "type": "PROP"}]}}})";
const std::string kProp = R"({"clips": {"PROP": {"frames": 2}}})";

// One edit of the three files and the outcome a single reload should give. `extra` is the content
// of more.json, which does not exist before the edit.
struct Case {
    const char* what;
    std::optional<std::string> story, prop, extra;  // nothing: the file is removed
    Strings taken, kept;
    std::string problemWords;  // in one problem, or nothing when none is expected
    int propFrames;            // in the library taken; 0: none is taken
};

TEST(TimelineReload, EditsAreTakenAndEachBrokenFileKeepsItsLastGoodVersion) {
    // `kept` names the changed file at fault, not the one where the trouble shows: renaming PROP
    // breaks the story's child 'p', yet prop.json is listed. A file can also be refused beside one
    // that is taken: frames 0 in the story keeps its old version while PROP goes to 5. A removed
    // file appears in neither list and shows only as a problem.
    const Case cases[] = {
        {"nothing changed", kStory, kProp, std::nullopt, {}, {}, "", 0},
        {"an edit", kStory, R"({"clips": {"PROP": {"frames": 9}}})", std::nullopt, {"prop.json"}, {}, "", 9},
        {"a new file", kStory, kProp, R"({"clips": {"MORE": {"frames": 1}}})", {"more.json"}, {}, "", 2},
        {"a file that is not JSON", kStory, R"({"clips": {"PROP": )", std::nullopt, {}, {"prop.json"},
         "not valid JSON", 0},
        {"a bad value beside an edit", R"({"clips": {"STORY": {"frames": 0}}})",
         R"({"clips": {"PROP": {"frames": 5}}})", std::nullopt, {"prop.json"}, {"story.json"}, "'frames'", 5},
        {"a child of a type no file defines", R"({"clips": {"STORY": {"frames": 4, "children": [
            {"name": "p", "type": "PROP"}, {"name": "q", "type": "NOWHERE"}]}}})",
         kProp, std::nullopt, {}, {"story.json"}, "which no timeline file defines", 0},
        {"a type another file still uses, renamed", kStory, R"({"clips": {"PROP2": {"frames": 1}}})", std::nullopt,
         {}, {"prop.json"}, "child 'p' has type 'PROP'", 0},
        {"the story timeline's type gone", R"({"clips": {"TALE": {"frames": 4}}})", kProp, std::nullopt, {},
         {"story.json"}, "no file defines the clip type 'STORY'", 0},
        {"a type defined twice", kStory, kProp, R"({"clips": {"PROP": {"frames": 7}}})", {}, {"more.json"},
         "already defined in more.json", 0},
        {"a file that others need, removed", kStory, std::nullopt, std::nullopt, {}, {}, "which no timeline file", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = scratch("table");
        write(dir / "story.json", kStory);
        write(dir / "prop.json", kProp);
        write(dir / "schema.json", "not a timeline, never read");
        // Built before the edits, so the good pair on disk is the version it falls back on. STORY
        // is the type that some file must go on defining.
        rt::TimelineReload reload(dir, {"STORY"});
        // Spelling out the first pair gives the list its element type; the other two braces
        // convert to it. Removing a more.json that was never written is no error.
        for (const auto& [file, text] : {std::pair{"story.json", c.story}, {"prop.json", c.prop}, {"more.json", c.extra}}) {
            if (text) write(dir / file, *text);
            else fs::remove(dir / file);
        }
        const rt::TimelineReload::Outcome out = reload.reload();
        EXPECT_EQ(out.taken, c.taken);
        EXPECT_EQ(out.kept, c.kept);
        // The empty case needs its own check: searching for "" succeeds in any text, so unexpected
        // problems would pass unnoticed.
        if (c.problemWords.empty()) {
            EXPECT_EQ(words(out.problems), "");
        } else {
            EXPECT_NE(words(out.problems).find(c.problemWords), std::string::npos) << words(out.problems);
        }
        // Fatal on a mismatch, so a missing library or an unexpected one ends the test here.
        ASSERT_EQ(out.library != nullptr, c.propFrames != 0);
        if (out.library) {
            ASSERT_NE(out.library->find("PROP"), nullptr);
            EXPECT_EQ(out.library->find("PROP")->frames, c.propFrames);
        }
        fs::remove_all(dir);
    }
}

TEST(TimelineReload, AFileMendedAfterABreakIsTakenAndOneNeverGoodIsLeftOut) {
    const fs::path dir = scratch("mend");
    write(dir / "story.json", kStory);
    write(dir / "prop.json", kProp);
    rt::TimelineReload reload(dir, {"STORY"});
    // Two kinds of breakage at once: prop.json has a good version to fall back on, while new.json
    // is valid JSON with a bad value and has none.
    write(dir / "prop.json", "{");
    write(dir / "new.json", R"({"clips": {"NEW": {"frames": "x"}}})");
    rt::TimelineReload::Outcome out = reload.reload();
    EXPECT_EQ(out.library, nullptr);
    // new.json is listed as kept too, although there is no earlier version of it to keep.
    EXPECT_EQ(out.kept, (Strings{"new.json", "prop.json"}));

    // Three frames, not the original two, so the check below can tell the mended file from the
    // last good version. new.json is still broken and must not hold the mended one back.
    write(dir / "prop.json", R"({"clips": {"PROP": {"frames": 3}}})");
    out = reload.reload();
    ASSERT_NE(out.library, nullptr) << words(out.problems);
    EXPECT_EQ(out.taken, Strings{"prop.json"});
    EXPECT_EQ(out.library->find("PROP")->frames, 3);
    EXPECT_EQ(out.library->find("NEW"), nullptr);
    fs::remove_all(dir);
}

// The real book, on a copy of its timelines that the test edits.
class BookReload : public booktest::HeadlessBook {
protected:
    void SetUp() override {
        HeadlessBook::SetUp();
        // The timelines are copied and loaded from the copy, so edits leave the real assets alone
        // and the reload starts from the same files.
        dir = scratch("book");
        fs::copy(fs::path(STORYBOOK_ASSETS_DIR) / "timelines", dir, fs::copy_options::recursive);
        loaded = rt::loadTimelines(dir);
        ASSERT_TRUE(loaded.ok());
    }
    void TearDown() override {
        HeadlessBook::TearDown();
        fs::remove_all(dir);
    }
    // Moves chapter 1's wall in its timeline file.
    void moveTheWall(double x) {
        std::ifstream in(dir / "chapter1.json");
        nlohmann::json doc = nlohmann::json::parse(in);
        // Children are matched by name. If none matched, the file would keep its old position and
        // the check for 600 would fail.
        for (nlohmann::json& child : doc["clips"]["SC01_MURETTO_107"]["children"])
            if (child["name"] == "ostacolo") child["x"] = x;
        write(dir / "chapter1.json", doc.dump(2));
    }
    std::vector<std::pair<std::string, std::string>> globalsText() {
        // The cast is to a reference, so a root that is not a GlobalsView throws instead of giving
        // an empty list.
        return dynamic_cast<const rt::GlobalsView&>(session->stage().root()).globalsText();
    }

    fs::path dir;
};

TEST_F(BookReload, AnEditedTimelineTakesEffectAtTheSameSceneAndFrameAndABrokenOneKeepsTheOld) {
    // Half way through the big cat's selection.
    ASSERT_EQ(read("scene 01_SC01_MURETTO\nwait stopped livello\npress livello.B_GATTONE\nwait frames 20\n"), 0)
        << errors.str();
    rt::Stage& stage = session->stage();
    // The pointer is held across the swap to show that the same clip object lives on, not a new
    // one placed at the same frame.
    rt::Clip* level = clip("livello");
    ASSERT_NE(level, nullptr);
    const int frame = level->currentFrame();
    const std::string label(level->currentLabel());
    const auto before = globalsText();
    // Makes sure the wall starts somewhere other than 600, or the check after the reload would
    // prove nothing.
    ASSERT_EQ(clip("livello.ostacolo")->x(), 560);

    rt::TimelineReload reload(dir, {"STORIA"});
    moveTheWall(600);
    rt::TimelineReload::Outcome out = reload.reload();
    ASSERT_NE(out.library, nullptr) << words(out.problems);
    EXPECT_EQ(out.taken, Strings{"chapter1.json"});
    ASSERT_TRUE(stage.replaceAssets(*out.library));
    // Only after the swap: until then the stage still runs on these definitions.
    loaded = rt::LoadResult{};  // the definitions the book started on are gone
    // Takes the library out of `out`, which the second reload overwrites. Left there, the
    // definitions the stage now uses would be released in mid-book.
    const auto edited = std::move(out.library);

    EXPECT_EQ(stage.root().currentScene(), "01_SC01_MURETTO");
    EXPECT_EQ(clip("livello"), level);
    EXPECT_EQ(level->currentFrame(), frame);
    EXPECT_EQ(level->currentLabel(), label);
    EXPECT_EQ(clip("livello.ostacolo")->x(), 600);
    EXPECT_EQ(globalsText(), before);

    write(dir / "chapter1.json", "{\"clips\": {\"SC01_MURETTO_107\": ");
    out = reload.reload();
    EXPECT_EQ(out.library, nullptr);
    EXPECT_EQ(out.kept, Strings{"chapter1.json"});
    EXPECT_NE(words(out.problems).find("chapter1.json: : not valid JSON"), std::string::npos) << words(out.problems);
    // The wall stays at the last edit taken, 600, and does not fall back to the 560 the book
    // started with.
    EXPECT_EQ(clip("livello.ostacolo")->x(), 600);

    // The book reads on from there on the edited definitions, to the interlude.
    EXPECT_EQ(run("wait stopped livello\nexpect label livello s1_start_gattone\npress livello.btn_attivo\n"
                  "wait frames 1\nwait stopped livello\nexpect label livello s1_sel_a2_gattone\n"
                  "press livello.btn_attivo\nwait scene 02_TR01_MURETTO\n"),
              0)
        << errors.str();
}

}  // namespace
