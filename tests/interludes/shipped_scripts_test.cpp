// The interludes' scripts in assets/scripts/ read strictly from the chapter
// before each interlude into the chapter after it.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/headless_book.h"

namespace {

using ShippedScripts = booktest::HeadlessBook;

// Runs each script whole through the headless book, then checks the trace for the interlude's
// scene followed by the next chapter's.
TEST_F(ShippedScripts, EachInterludesScriptReadsIntoTheNextChapter) {
    const struct {
        const char* file;
        const char* interlude;
        const char* next;
    } scripts[] = {
        {"interlude4.txt", "scene 08_TR04_PRATO", "scene 09_SC05_CANCELLO"},
        {"interlude5.txt", "scene 10_TR05_ORTO", "scene 11_SC06_IRRIGATORE"},
        {"interlude6.txt", "scene 12_TR06_PANNI", "scene 13_SC07_PORTA"},
    };
    for (const auto& s : scripts) {
        SCOPED_TRACE(s.file);
        std::ifstream file(std::filesystem::path(STORYBOOK_ASSETS_DIR) / "scripts" / s.file);
        // A fatal check: an unopened file would otherwise read as an empty script. It ends the
        // whole test, so later scripts don't run.
        ASSERT_TRUE(file);
        // The extra parentheses keep this from parsing as a function declaration.
        const std::string script((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_EQ(read(script), 0) << errors.str();
        // Non-fatal, so a wrong order still lets the remaining scripts run.
        EXPECT_TRUE(inOrder({s.interlude, s.next}));
    }
}

}  // namespace
