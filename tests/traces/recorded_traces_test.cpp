// The traces of the book, held still: every shipped script with seeds 1 to 5
// and seeded random readings of every scene of the story timeline, each trace
// against the fingerprint recorded in recorded.txt. A change to how the book
// is written that changes what it does shows here as a reading whose trace is
// not the one recorded; its trace and input are kept in the temp folder to be
// compared with the same reading on the base commit.
//
// STORYBOOK_RECORD_TRACES=1 makes RecordedTraces.Record write recorded.txt
// anew (and the checks skip), for a change that is meant to alter a trace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/traces/book_reading.h"
#include "tests/traces/random_reading.h"
#include "tests/traces/trace_digest.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kScriptSeeds = 5;
// Random readings per scene. Under the sanitizers, ten times slower, only the
// first kSanitizedSceneSeeds of them are read; the plain build reads them all.
constexpr std::uint64_t kSceneSeeds = 300;
constexpr std::uint64_t kSanitizedSceneSeeds = 80;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::uint64_t sceneSeedsToCheck() { return kSanitized ? kSanitizedSceneSeeds : kSceneSeeds; }

const fs::path kRecordFile = fs::path(STORYBOOK_SOURCE_DIR) / "tests" / "traces" / "recorded.txt";
const fs::path kScripts = fs::path(STORYBOOK_SOURCE_DIR) / "assets" / "scripts";

bool recording() {
    const char* v = std::getenv("STORYBOOK_RECORD_TRACES");
    return v && std::string(v) == "1";
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// "chapter1.txt", ... in name order.
std::vector<std::string> shippedScripts() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(kScripts))
        if (e.path().extension() == ".txt") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> storyScenes() { return traces::BookReading(STORYBOOK_ASSETS_DIR).scenes(); }

using Key = std::pair<std::string, std::uint64_t>;  // script or scene, seed

struct Recorded {
    std::map<Key, std::string> digests;
    std::vector<std::string> problems;
};

Recorded readRecorded() {
    Recorded r;
    std::ifstream in(kRecordFile);
    if (!in) {
        r.problems.push_back("cannot read " + kRecordFile.string());
        return r;
    }
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name, digest, rest;
        std::uint64_t seed = 0;
        if (!(words >> name >> seed >> digest) || (words >> rest) || digest.size() != 16 ||
            !r.digests.emplace(Key{name, seed}, digest).second)
            r.problems.push_back(kRecordFile.filename().string() + " line " + std::to_string(n) + ": '" + line + "'");
    }
    return r;
}

// A store folder of the reading's own, apart from parallel tests and checkouts.
fs::path storeFor(const std::string& name, std::uint64_t seed) {
    return fs::temp_directory_path() /
           ("storybook_traces_store_" + std::to_string(::getpid()) + "_" + name + "_" + std::to_string(seed));
}

// Keeps a changed reading where a developer can diff it; returns the trace's path.
fs::path keep(const std::string& name, std::uint64_t seed, const std::string& trace, const std::string& script) {
    const fs::path dir = fs::temp_directory_path() / "storybook_traces";
    fs::create_directories(dir);
    const std::string stem = name + "." + std::to_string(seed);
    std::ofstream(dir / (stem + ".trace"), std::ios::binary) << trace;
    if (!script.empty()) std::ofstream(dir / (stem + ".script.txt"), std::ios::binary) << script;
    return dir / (stem + ".trace");
}

const char* kHowToRecord = "a change meant to alter traces is recorded with STORYBOOK_RECORD_TRACES=1 (see the README)";

// Checks one reading; `told` counts the changed ones of the test so far: the
// first few are shown whole, the rest only kept, or a change to the book would
// bury the output under hundreds of scripts.
void expectRecorded(const Recorded& recorded, const std::string& name, std::uint64_t seed, const std::string& trace,
                    const std::string& script, const std::string& replay, int& told) {
    constexpr int kShown = 3;
    const auto it = recorded.digests.find({name, seed});
    const std::string now = traces::digest(trace);
    if (it == recorded.digests.end()) {
        ADD_FAILURE() << "no recorded trace for " << name << " seed " << seed << "; " << kHowToRecord;
        return;
    }
    if (it->second == now) return;
    const fs::path kept = keep(name, seed, trace, script);
    if (++told > kShown) {
        ADD_FAILURE() << name << " seed " << seed << ": trace " << now << ", recorded " << it->second
                      << "; kept in " << kept.string();
        return;
    }
    ADD_FAILURE() << name << " seed " << seed << ": trace " << now << ", recorded " << it->second << "\n"
                  << "its trace is in " << kept.string() << "; the same reading on the base commit:\n  " << replay
                  << "\n"
                  << (script.empty() ? std::string() : "its input:\n" + script) << kHowToRecord;
}

std::string replayCommand(const std::string& script, std::uint64_t seed) {
    return "build/bin/storybook --headless --script " + script + " --seed " + std::to_string(seed) +
           " --store \"$(mktemp -d)\" --trace base.trace";
}

std::string testName(std::string n) {
    if (n.ends_with(".txt")) n.resize(n.size() - 4);
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

class Traces : public ::testing::Test {
protected:
    void SetUp() override {
        if (recording()) GTEST_SKIP() << "recording: RecordedTraces.Record writes " << kRecordFile.string();
        ASSERT_TRUE(book.problems().empty()) << book.problems().front();
        recorded = readRecorded();
        ASSERT_TRUE(recorded.problems.empty()) << recorded.problems.front();
    }
    traces::BookReading book{STORYBOOK_ASSETS_DIR};
    Recorded recorded;
};

class ShippedScriptTrace : public Traces, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShippedScriptTrace, IsTheRecordedOne) {
    const std::string text = slurp(kScripts / GetParam());
    ASSERT_FALSE(text.empty());
    int told = 0;
    for (std::uint64_t seed = 1; seed <= kScriptSeeds; ++seed) {
        const traces::Outcome o = book.readScript(text, seed, storeFor(GetParam(), seed));
        expectRecorded(recorded, GetParam(), seed, o.trace, "",
                       replayCommand("assets/scripts/" + GetParam(), seed), told);
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, ShippedScriptTrace, ::testing::ValuesIn(shippedScripts()),
                         [](const auto& p) { return testName(p.param); });

class RandomReadingTrace : public Traces, public ::testing::WithParamInterface<std::string> {};

TEST_P(RandomReadingTrace, IsTheRecordedOne) {
    int told = 0;
    for (std::uint64_t seed = 1; seed <= sceneSeedsToCheck(); ++seed) {
        const traces::RandomReading r = traces::readAtRandom(book, GetParam(), seed, storeFor(GetParam(), seed));
        const fs::path script = fs::temp_directory_path() / "storybook_traces" /
                                (GetParam() + "." + std::to_string(seed) + ".script.txt");
        expectRecorded(recorded, GetParam(), seed, r.outcome.trace, r.script, replayCommand(script.string(), seed),
                       told);
    }
}

INSTANTIATE_TEST_SUITE_P(Story, RandomReadingTrace, ::testing::ValuesIn(storyScenes()),
                         [](const auto& p) { return testName(p.param); });

// The file names what ships, and nothing else: a script or scene gone, or a
// seed beyond those read, is a line to record away.
TEST(RecordedTraces, NameOnlyWhatIsRead) {
    const Recorded recorded = readRecorded();
    ASSERT_TRUE(recorded.problems.empty()) << recorded.problems.front();
    std::map<std::string, std::uint64_t> seeds;
    for (const std::string& s : shippedScripts()) seeds[s] = kScriptSeeds;
    for (const std::string& s : storyScenes()) seeds[s] = kSceneSeeds;
    for (const auto& [key, digest] : recorded.digests) {
        const auto it = seeds.find(key.first);
        EXPECT_TRUE(it != seeds.end() && key.second >= 1 && key.second <= it->second)
            << key.first << " seed " << key.second << " is recorded but not read; " << kHowToRecord;
    }
}

// What a random reading did, read back as a script with its seed, is the same
// reading: the input a failure prints replays it on any build.
TEST(RandomReading, ItsScriptReplaysItsTrace) {
    const traces::BookReading book(STORYBOOK_ASSETS_DIR);
    ASSERT_TRUE(book.problems().empty()) << book.problems().front();
    bool touched = false;
    for (const std::string scene : {"COPERTINA", "01_SC01_MURETTO", "17_TR09_CUCINA"}) {
        for (std::uint64_t seed = 1; seed <= 2; ++seed) {
            const traces::RandomReading r = traces::readAtRandom(book, scene, seed, storeFor("replay_" + scene, seed));
            ASSERT_TRUE(r.script.starts_with("scene " + scene + "\n")) << r.script;
            const traces::Outcome again = book.readScript(r.script, seed, storeFor("replay_" + scene, seed));
            EXPECT_EQ(again.trace, r.outcome.trace) << scene << " seed " << seed << ":\n" << r.script;
            EXPECT_TRUE(r.outcome.trace.ends_with(" end\n")) << r.outcome.trace;
            for (const char* way : {"\ntap ", "\npress ", "\nswipe ", "\ntouch "})
                touched = touched || r.script.find(way) != std::string::npos;
        }
    }
    EXPECT_TRUE(touched) << "the readings put no finger on the book";
}

// Reads everything and writes recorded.txt; what the readings raised (reports,
// a script not read to its end) is printed, for whoever records to look at.
TEST(RecordedTraces, Record) {
    if (!recording()) GTEST_SKIP() << "STORYBOOK_RECORD_TRACES=1 records " << kRecordFile.string();
    const traces::BookReading book(STORYBOOK_ASSETS_DIR);
    ASSERT_TRUE(book.problems().empty()) << book.problems().front();
    std::ostringstream out;
    out << "# The traces' fingerprints (64-bit FNV-1a, hex), one reading a line: NAME SEED DIGEST.\n"
        << "# Written by tests/traces with STORYBOOK_RECORD_TRACES=1; do not edit by hand.\n";
    auto note = [](const std::string& name, std::uint64_t seed, const traces::Outcome& o, const std::string& script) {
        if (o.status == 0 && o.reports.empty()) return;
        std::cout << name << " seed " << seed << ": status " << o.status << "\n";
        for (const std::string& r : o.reports) std::cout << "  report: " << r << "\n";
        if (!script.empty()) std::cout << script;
    };
    for (const std::string& s : shippedScripts()) {
        const std::string text = slurp(kScripts / s);
        for (std::uint64_t seed = 1; seed <= kScriptSeeds; ++seed) {
            const traces::Outcome o = book.readScript(text, seed, storeFor(s, seed));
            note(s, seed, o, "");
            out << s << ' ' << seed << ' ' << traces::digest(o.trace) << '\n';
        }
    }
    for (const std::string& s : book.scenes()) {
        for (std::uint64_t seed = 1; seed <= kSceneSeeds; ++seed) {
            const traces::RandomReading r = traces::readAtRandom(book, s, seed, storeFor(s, seed));
            note(s, seed, r.outcome, r.script);
            out << s << ' ' << seed << ' ' << traces::digest(r.outcome.trace) << '\n';
        }
    }
    const fs::path fresh = kRecordFile.string() + ".new";
    {
        std::ofstream file(fresh, std::ios::binary);
        file << out.str();
        file.close();
        ASSERT_TRUE(file) << "cannot write " << fresh.string();
    }
    fs::rename(fresh, kRecordFile);
}

}  // namespace
