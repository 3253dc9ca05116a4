/*
 * Feeds small JSON texts to parseCatalogue and files on disk to readCatalogue, then checks the two
 * lists that come back together: the sounds kept and the problems found. A bad entry costs itself
 * alone, so a result can hold both a problem and good sounds, while text that is no usable
 * catalogue gives one problem and no sounds. Good sounds go on to a VirtualMixer through
 * addSounds, which makes their names and lengths known there. The last test loads the book's real
 * catalogue, so a bad edit to that file fails here.
 */
#include "platform/headless/catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace headless {
namespace {

TEST(Catalogue, ReadsNamesLengthsAndKindsInFileOrder) {
    const Catalogue c = parseCatalogue(R"({"sample_rate": 22050, "sounds": [
        {"name": "MUSICA", "kind": "music", "length_ms": 24000, "recipe": {"type": "melody", "deep": [[[1]]]}},
        {"name": "BLIP_2", "kind": "effect", "length_ms": 120.5, "where": "anywhere"},
        {"name": "SENZA", "kind": 3, "length_ms": 5}]})",
                                       "catalogue.json");
    // The message is built only when the check fails, so front() is not reached on the empty
    // problem list of a good catalogue.
    ASSERT_TRUE(c.ok()) << c.problems.front();
    ASSERT_EQ(c.sounds.size(), 3u);
    EXPECT_EQ(c.sounds[0].name, "MUSICA");
    EXPECT_EQ(c.sounds[0].lengthMs, 24000);
    EXPECT_EQ(c.sounds[0].kind, "music");
    EXPECT_EQ(c.sounds[1].name, "BLIP_2");
    EXPECT_EQ(c.sounds[1].lengthMs, 120.5);
    EXPECT_EQ(c.sounds[1].kind, "effect");
    // A wrong type in "kind" is forgiven, as are unknown keys such as "recipe" and "where": c.ok()
    // above held with all of them present.
    EXPECT_EQ(c.sounds[2].kind, "") << "a kind that is no text is none";

    VirtualMixer m;
    addSounds(c, m);
    EXPECT_TRUE(m.hasAsset("MUSICA"));
    // The half millisecond must survive the way from the text to the mixer; rounding to whole
    // milliseconds would fail here.
    EXPECT_EQ(m.lengthMs("BLIP_2"), 120.5);
}

// Only a whole number above 0 marks a sound as one to decode early; anything else leaves it unmarked.
TEST(Catalogue, AnEarlyRankIsAWholeNumberAboveZeroElseNone) {
    const Catalogue c = parseCatalogue(R"({"sample_rate": 22050, "sounds": [
        {"name": "A", "length_ms": 5, "early": 2}, {"name": "B", "length_ms": 5},
        {"name": "C", "length_ms": 5, "early": true}, {"name": "D", "length_ms": 5, "early": -1},
        {"name": "E", "length_ms": 5, "early": 1.5}, {"name": "F", "length_ms": 5, "early": "1"}]})",
                                       "catalogue.json");
    ASSERT_TRUE(c.ok()) << c.problems.front();
    ASSERT_EQ(c.sounds.size(), 6u);
    // In entry order: 2 is kept, then a missing key, true, -1, 1.5 and the text "1" all read as 0.
    // None of them is a problem, since c.ok() held.
    const int expected[] = {2, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < c.sounds.size(); ++i) EXPECT_EQ(c.sounds[i].early, expected[i]) << c.sounds[i].name;
}

TEST(Catalogue, BrokenFilesAndEntriesAreProblemsAndTheGoodEntriesStay) {
    struct Case {
        std::string text;
        std::string problem;  // the only one
        std::size_t kept;
    };
    const std::string good = R"({"name": "OK", "length_ms": 10})";
    // Sounds are numbered from 1 by their place in the array, broken ones included, so the 7 after
    // a good entry is sound 2. Of two entries with the same name the first stays and the second is
    // the problem.
    const Case cases[] = {
        {"", "c.json: not valid JSON", 0},
        {"{\"sounds\": [", "c.json: not valid JSON", 0},
        {"[1, 2]", "c.json: not a JSON object", 0},
        {"{}", "c.json: no \"sounds\" array", 0},
        {R"({"sounds": {"name": "A"}})", "c.json: no \"sounds\" array", 0},
        {std::string(100, '[') + std::string(100, ']'), "c.json: nested deeper than 16 levels", 0},
        {R"({"sounds": [)" + good + R"(, 7]})", "c.json: sound 2: not an object", 1},
        {R"({"sounds": [{"length_ms": 10}, )" + good + "]}",
         "c.json: sound 1: \"name\" must be letters, digits and _ (at most 100)", 1},
        {R"({"sounds": [{"name": "a/b", "length_ms": 10}, )" + good + "]}",
         "c.json: sound 1: \"name\" must be letters, digits and _ (at most 100)", 1},
        {R"({"sounds": [{"name": 5, "length_ms": 10}]})",
         "c.json: sound 1: \"name\" must be letters, digits and _ (at most 100)", 0},
        {R"({"sounds": [)" + good + R"(, {"name": "B"}]})", "c.json: sound 2 'B': no number \"length_ms\"", 1},
        {R"({"sounds": [{"name": "B", "length_ms": "10"}]})", "c.json: sound 1 'B': no number \"length_ms\"", 0},
        {R"({"sounds": [{"name": "B", "length_ms": 0}]})",
         "c.json: sound 1 'B': \"length_ms\" must be more than 0 and at most 3600000", 0},
        {R"({"sounds": [{"name": "B", "length_ms": -3}]})",
         "c.json: sound 1 'B': \"length_ms\" must be more than 0 and at most 3600000", 0},
        {R"({"sounds": [{"name": "B", "length_ms": 1e300}]})",
         "c.json: sound 1 'B': \"length_ms\" must be more than 0 and at most 3600000", 0},
        {R"({"sounds": [)" + good + ", " + good + "]}", "c.json: sound 2 'OK': named twice", 1},
    };
    for (const Case& c : cases) {
        const Catalogue cat = parseCatalogue(c.text, "c.json");
        // Exactly one problem is wanted, so an entry refused for its name must not be reported
        // again for something else. The assertion also keeps problems[0] below from reading an
        // empty list.
        ASSERT_EQ(cat.problems.size(), 1u) << c.text;
        EXPECT_EQ(cat.problems[0], c.problem) << c.text;
        EXPECT_EQ(cat.sounds.size(), c.kept) << c.text;
    }
}

TEST(Catalogue, FilesThatCannotBeReadAreOneProblem) {
    // The process id keeps test runs that go on at the same time out of one another's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("catalogue_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const Catalogue missing = readCatalogue(dir / "none.json");
    ASSERT_EQ(missing.problems.size(), 1u);
    EXPECT_NE(missing.problems[0].find("none.json: could not be read"), std::string::npos) << missing.problems[0];

    const Catalogue folder = readCatalogue(dir);
    EXPECT_EQ(folder.problems.size(), 1u);

    {
        std::ofstream big(dir / "big.json");
        // One byte over the limit, and all of it blanks. The block closes the stream, so the whole
        // file is on disk before it is read.
        big << std::string(kMaxCatalogueBytes + 1, ' ');
    }
    const Catalogue tooBig = readCatalogue(dir / "big.json");
    ASSERT_EQ(tooBig.problems.size(), 1u);
    EXPECT_NE(tooBig.problems[0].find("larger than the limit"), std::string::npos) << tooBig.problems[0];
    std::filesystem::remove_all(dir);
}

TEST(Catalogue, TheBooksCatalogueLoads) {
    const Catalogue c = readCatalogue(std::filesystem::path(STORYBOOK_ASSETS_DIR) / "sounds" / "catalogue.json");
    EXPECT_TRUE(c.ok()) << c.problems.front();
    // A list with no sounds in it must not pass for the book's catalogue, even if it parses
    // without a problem.
    EXPECT_FALSE(c.sounds.empty());
}

}  // namespace
}  // namespace headless
