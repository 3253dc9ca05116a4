// The sound catalogue, the sounds made from it at build time, and the tool
// that makes them.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The three STORYBOOK_ macros must be defined as string literals when this is compiled.
// GeneratedSounds compares the first two paths with each other; SoundTool runs the program at the
// third.
const fs::path kCatalogue = fs::path(STORYBOOK_ASSETS_DIR) / "sounds" / "catalogue.json";
const fs::path kSounds = fs::path(STORYBOOK_GENERATED_DIR) / "sounds";
const fs::path kTool = fs::path(STORYBOOK_BIN_DIR) / "storybook_soundgen";

// A file that cannot be opened reads as empty input, on which json::parse throws, so a wrong path
// stops the test instead of giving an empty document.
json readJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// Parsed on the first call and kept until the process ends, so the references and pointers that
// entry() and the tests take into it stay valid. The document is const: operator[] cannot add a
// key, and the key asked for must exist.
const json& catalogue() {
    static const json doc = readJson(kCatalogue);
    return doc;
}

// Exact, case-sensitive search from the front. Null means no such entry, so callers assert on the
// result before they dereference it.
const json* entry(const std::string& name) {
    for (const auto& e : catalogue()["sounds"])
        if (e["name"] == name) return &e;
    return nullptr;
}

// An explicit "loop" key wins; without one, only the ambient kind loops. An effect therefore loops
// only when its entry says so.
bool loops(const json& e) { return e.value("loop", e["kind"] == "ambient"); }

// Rounds to the nearest frame: 300 ms at 22050 Hz is exactly 6615, while 1 ms is 22.05 and gives
// 22.
long long expectedFrames(const json& e) {
    return std::llround(e["length_ms"].get<double>() * catalogue()["sample_rate"].get<double>() / 1000.0);
}

// The braces zero info, which libsndfile expects of the format field before it opens a file for
// reading.
struct Wav {
    SF_INFO info{};
    std::vector<short> samples;
};

// Reads a whole file through libsndfile; false when it does not open.
bool readWav(const fs::path& path, Wav& wav) {
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &wav.info);
    if (!f) return false;
    // libsndfile counts a frame as one sample per channel, so the buffer needs frames times
    // channels even though the read below is asked for frames.
    wav.samples.resize(static_cast<std::size_t>(wav.info.frames * wav.info.channels));
    const sf_count_t got = sf_readf_short(f, wav.samples.data(), wav.info.frames);
    sf_close(f);
    // A file that ends before the length in its header counts as unreadable too.
    return got == wav.info.frames;
}

// Works in int because the magnitude of -32768 is 32768, which a short cannot hold. No samples
// give 0.
int peakOf(const std::vector<short>& s) {
    int peak = 0;
    for (short v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

// Full scale, 32768, is 0 dB and half of it about -6 dB. The floor of 1e-9 keeps log10 away from
// zero, so silence gives a finite value near -270 dB.
double dbfs(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9) / 32768.0); }

// Loudness of the sounding part: RMS over the 50 ms windows within 20 dB of
// the loudest one, so a short click and a long bed compare fairly.
double activeRmsDb(const std::vector<short>& s, int sampleRate) {
    // At 22050 Hz this is 1102 samples. The rate must be at least 20, or the window would be 0 and
    // the loop below would never advance.
    const std::size_t window = static_cast<std::size_t>(sampleRate / 20);
    std::vector<double> energy;
    for (std::size_t at = 0; at < s.size(); at += window) {
        const std::size_t end = std::min(s.size(), at + window);
        double sum = 0.0;
        for (std::size_t i = at; i < end; ++i) sum += static_cast<double>(s[i]) * s[i];
        // The last window may be shorter than the rest; dividing by its own length keeps its mean
        // comparable with theirs.
        energy.push_back(sum / static_cast<double>(end - at));
    }
    // Needs at least one window, so the samples must not be empty.
    const double loudest = *std::max_element(energy.begin(), energy.end());
    // The energies are squared amplitudes, so 20 dB is a factor of 100 and the limit is 0.01 of
    // the loudest. The loudest window passes its own test, even in pure silence, so n ends at 1 or
    // more.
    double sum = 0.0;
    int n = 0;
    for (double e : energy)
        if (e >= loudest * 0.01) {
            sum += e;
            ++n;
        }
    return dbfs(std::sqrt(sum / n));
}

// ---------------------------------------------------------------- catalogue

TEST(SoundCatalogue, EntriesAreCompleteUniqueAndSorted) {
    const json& doc = catalogue();
    ASSERT_EQ(doc.at("sample_rate"), 22050);
    const auto& sounds = doc.at("sounds");
    ASSERT_GT(sounds.size(), 100u);
    const std::set<std::string> kinds = {"music", "ambient", "effect", "voice"};
    std::set<std::string> names, folded;
    std::string previous;
    for (const auto& e : sounds) {
        // The checks that later lines rely on are ASSERTs and end the test, since reading a
        // missing or mistyped name would throw; the others are EXPECTs, so one run reports several
        // bad entries.
        ASSERT_TRUE(e.contains("name") && e["name"].is_string()) << e.dump();
        const auto name = e["name"].get<std::string>();
        SCOPED_TRACE(name);
        // A missing kind becomes the empty string, which is not in the set, and so is reported
        // like an unknown one.
        EXPECT_TRUE(kinds.count(e.value("kind", ""))) << "kind";
        ASSERT_TRUE(e.contains("length_ms") && e["length_ms"].is_number_integer());
        EXPECT_GT(e["length_ms"].get<int>(), 0);
        EXPECT_FALSE(e.value("where", "").empty());
        EXPECT_TRUE(e.contains("recipe") && e["recipe"].is_object() && e["recipe"].contains("type"));
        EXPECT_TRUE(names.insert(name).second) << "duplicate name";
        // the names become file names: two that differ only in case would
        // collide on a case-insensitive file system
        std::string lower = name;
        // The unsigned char parameter matters: tolower is undefined for the negative values that a
        // plain char can hold.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_TRUE(folded.insert(lower).second) << "differs only in case from another name";
        // Strings compare byte by byte, so capitals come before the underscore and that before
        // small letters: SCENA_6_fontana, then SCEN_8_CANERUSSOLOOP, then zirbolo_logo_sound. The
        // empty starting value lets any non-empty first name pass.
        EXPECT_LT(previous, name) << "entries are sorted by name";
        previous = name;
    }
}

TEST(SoundCatalogue, LongSoundsOutlastTheirScenes) {
    // The intro music is given up after a pause beyond 21569 ms, which only
    // means something if it plays that long.
    ASSERT_NE(entry("Musica_INTRO"), nullptr);
    EXPECT_GT((*entry("Musica_INTRO"))["length_ms"].get<int>(), 22000);
    for (const auto& e : catalogue()["sounds"]) {
        const auto kind = e["kind"].get<std::string>();
        SCOPED_TRACE(e["name"].get<std::string>());
        // Kind decides here, not looping: a looping effect must keep to the upper limit as well.
        // Exactly 20000 ms passes on either side.
        if (kind == "music" || kind == "ambient")
            EXPECT_GE(e["length_ms"].get<int>(), 20000);
        else
            EXPECT_LE(e["length_ms"].get<int>(), 20000) << "one-shots are short";
    }
}

TEST(SoundCatalogue, SoundsTheStoryDrivesByNameArePresent) {
    struct Case {
        const char* name;
        const char* kind;
        bool loop;
    };
    // the long sounds and the loops; the one-shots are covered by their scenes
    const Case cases[] = {
        {"AMBIENTEESTERNO", "ambient", true},         {"APPVORNI_MUSICA_TITOLO", "music", false},
        {"Musica_INTRO", "music", false},             {"APPVORNI_MUSICA_FINALE", "music", false},
        {"SCENA_9_FINALE", "effect", false},          {"Musica_TRANS_1", "music", false},
        {"Musica_TRANS_8", "music", false},           {"SCENA_6_fontana", "effect", true},
        {"SCEN_8_CANERUSSOLOOP", "effect", true},     {"zirbolo_logo_sound", "effect", false},
        {"GATTONEMIAGOLIO2", "voice", false},         {"GATTINOSUSSURRA1", "voice", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const json* e = entry(c.name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ((*e)["kind"], c.kind);
        // Goes through loops(), so AMBIENTEESTERNO passes by its kind alone, while
        // SCENA_6_fontana, an effect, needs "loop" set to true in its entry.
        EXPECT_EQ(loops(*e), c.loop);
    }
}

// ---------------------------------------------------------------- generated

class GeneratedSounds : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the tests share one reading of the files
    // through wavs_. A file that fails to read is left out of the map; each test looks its sounds
    // up with find and asserts that they are there.
    static void SetUpTestSuite() {
        for (const auto& e : catalogue()["sounds"]) {
            Wav wav;
            const auto name = e["name"].get<std::string>();
            if (readWav(kSounds / (name + ".wav"), wav)) wavs_[name] = std::move(wav);
        }
    }
    static std::map<std::string, Wav> wavs_;
};
std::map<std::string, Wav> GeneratedSounds::wavs_;

TEST_F(GeneratedSounds, EveryEntryHasAMonoPcmFileOfItsLength) {
    for (const auto& e : catalogue()["sounds"]) {
        const auto name = e["name"].get<std::string>();
        SCOPED_TRACE(name);
        const auto it = wavs_.find(name);
        ASSERT_NE(it, wavs_.end()) << "missing or unreadable " << (kSounds / (name + ".wav"));
        const SF_INFO& info = it->second.info;
        EXPECT_EQ(info.channels, 1);
        EXPECT_EQ(info.samplerate, catalogue()["sample_rate"].get<int>());
        // Compares the whole format value, so another container, sample width or explicit byte
        // order fails too.
        EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        // One frame of slack either way, so the tool may round differently from expectedFrames: a
        // 1 ms sound may have 21 to 23 frames.
        EXPECT_LE(std::llabs(info.frames - expectedFrames(e)), 1);
    }
}

TEST_F(GeneratedSounds, LevelsAreSafeAudibleAndEvenWithinAKind) {
    std::map<std::string, std::pair<double, double>> range;  // kind: quietest, loudest
    const int rate = catalogue()["sample_rate"];
    for (const auto& e : catalogue()["sounds"]) {
        const auto name = e["name"].get<std::string>();
        SCOPED_TRACE(name);
        const auto it = wavs_.find(name);
        ASSERT_NE(it, wavs_.end());
        const double peak = dbfs(peakOf(it->second.samples));
        // As sample values, the peak must lie between about 1036 (-30 dB) and 29204 (-1 dB).
        EXPECT_LE(peak, -1.0) << "headroom";
        EXPECT_GE(peak, -30.0) << "practically silent";
        const double rms = activeRmsDb(it->second.samples, rate);
        // The first sound of a kind sets both ends of its range. For later ones try_emplace leaves
        // the pair as it is, and lo and hi refer into the map, so the two lines below widen it in
        // place.
        auto& [lo, hi] = range.try_emplace(e["kind"].get<std::string>(), rms, rms).first->second;
        lo = std::min(lo, rms);
        hi = std::max(hi, rms);
    }
    for (const auto& [kind, r] : range) {
        SCOPED_TRACE(kind);
        // 12 dB is about four times the amplitude.
        EXPECT_LE(r.second - r.first, 12.0) << "loudness spread within a kind";
        EXPECT_GE(r.first, -36.0);
    }
    // operator[] would quietly add a 0 dB pair for a kind that is not there, and the comparison
    // below would then mean nothing.
    ASSERT_TRUE(range.count("ambient") && range.count("music"));
    // Strict for every pair: the loudest ambience must stay below the quietest music.
    EXPECT_LT(range["ambient"].second, range["music"].first) << "the ambience sits under the music";
}

TEST_F(GeneratedSounds, OneShotsStartAndEndAtRest) {
    for (const auto& e : catalogue()["sounds"]) {
        // A loop may begin and end in the middle of a wave; only its join matters, and
        // LoopsJoinWithoutASeam checks that.
        if (loops(e)) continue;
        SCOPED_TRACE(e["name"].get<std::string>());
        const auto it = wavs_.find(e["name"].get<std::string>());
        ASSERT_NE(it, wavs_.end());
        const auto& s = it->second.samples;
        ASSERT_FALSE(s.empty());
        // 328 is about one hundredth of full scale, or -40 dB.
        EXPECT_LE(std::abs(s.front()), 328) << "click at the start";
        EXPECT_LE(std::abs(s.back()), 328) << "click at the end";
    }
}

TEST_F(GeneratedSounds, LoopsJoinWithoutASeam) {
    const int rate = catalogue()["sample_rate"];
    int checked = 0;
    for (const auto& e : catalogue()["sounds"]) {
        if (!loops(e)) continue;
        SCOPED_TRACE(e["name"].get<std::string>());
        const auto it = wavs_.find(e["name"].get<std::string>());
        ASSERT_NE(it, wavs_.end());
        const auto& s = it->second.samples;
        // More than one second of sound ensures that there are steps to rank and that both
        // tenth-of-a-second slices below fit.
        ASSERT_GT(s.size(), static_cast<std::size_t>(rate));
        // the step from the last sample to the first must look like any step
        // inside the sound, and the level must not jump either
        std::vector<int> steps;
        for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        // Only the element at this index has to be in its sorted place, so a full sort is not
        // needed. With 44100 samples there are 44099 steps and the index is 44054, which leaves
        // the 44 largest out of account: a few sharp jumps inside the sound do not excuse one at
        // the seam.
        std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000),
                         steps.end());
        const int usualStep = steps[steps.size() * 999 / 1000];
        const int seam = std::abs(s.front() - s.back());
        EXPECT_LE(seam, usualStep);
        // In a noisy sound large steps are usual, so the limit above could let a large seam
        // through. This one caps it by level: a peak of 8000 allows 2000.
        EXPECT_LE(seam, peakOf(s) / 4);
        const std::size_t edge = static_cast<std::size_t>(rate / 10);
        const std::vector<short> head(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(edge));
        const std::vector<short> tail(s.end() - static_cast<std::ptrdiff_t>(edge), s.end());
        auto rms = [](const std::vector<short>& v) {
            double sum = 0.0;
            for (short x : v) sum += static_cast<double>(x) * x;
            return dbfs(std::sqrt(sum / static_cast<double>(v.size())));
        };
        // 6 dB is about a factor of two in amplitude, in either direction.
        EXPECT_NEAR(rms(head), rms(tail), 6.0) << "level at the seam";
        ++checked;
    }
    // Keeps the test from passing with nothing checked, should loops() match too few entries.
    // SoundsTheStoryDrivesByNameArePresent names three loops.
    EXPECT_GE(checked, 3);
}

// ---------------------------------------------------------------- the tool

class SoundTool : public ::testing::Test {
protected:
    // Process id and test name keep tests that run at the same time apart. The folder is cleared
    // first because an earlier process with the same id may have left one behind.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("sounds_tests_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const std::string& file, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the tool is started on it.
        std::ofstream(dir_ / file) << text;
        return dir_ / file;
    }
    // Runs the tool; returns its exit status and leaves stderr in err_.
    int run(const fs::path& cat, const fs::path& out) {
        const fs::path errFile = dir_ / "stderr.txt";
        // Single quotes let the paths contain spaces; the paths must not contain a single quote
        // themselves.
        const std::string cmd = "'" + kTool.string() + "' '" + cat.string() + "' '" + out.string() + "' >/dev/null 2>'" +
                                errFile.string() + "'";
        const int status = std::system(cmd.c_str());
        std::ifstream in(errFile);
        std::stringstream ss;
        ss << in.rdbuf();
        err_ = ss.str();
        // system() returns a wait status that has to be unpacked. A tool that is not found gives
        // the shell's 127, so it cannot pass for the exit status 1 expected of a bad catalogue.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // nlohmann turns a braced list of pairs that each start with a string into an object; the
    // vector becomes an array in the same order.
    static std::string catalogueOf(const std::vector<json>& sounds) {
        return json{{"sample_rate", 22050}, {"sounds", sounds}}.dump();
    }
    static std::vector<char> bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
    std::string err_;
};

TEST_F(SoundTool, RejectsABadCatalogueWithOneLineNamingTheProblem) {
    const json good = {{"name", "GOOD"}, {"kind", "effect"}, {"length_ms", 300}, {"where", "test"},
                       {"recipe", {{"type", "tone"}, {"f", 440}}}};
    // The name is set before the key, so with("name", "../x") replaces "BAD" while the other cases
    // keep it and can look for it in the message.
    auto with = [&](const char* key, json value) {
        json e = good;
        e["name"] = "BAD";
        e[key] = std::move(value);
        return e;
    };
    auto recipe = [&](json r) { return with("recipe", std::move(r)); };
    struct Case {
        const char* what;
        std::string text;  // empty: no file at all
        const char* mentions;
    };
    // Each text has one fault, and the last column is a piece of the message it must cause. Where
    // a good entry comes first, the tool has a sound it could write before it meets the fault.
    // "entry #1" is the second entry, as the count starts at 0.
    const Case cases[] = {
        {"missing file", "", "cannot open"},
        {"not JSON", "{\"sample_rate\": 22050, \"sounds\": [", "not valid JSON"},
        {"no sounds", R"({"sample_rate": 22050})", "sounds"},
        {"bad sample rate", R"({"sample_rate": 5, "sounds": []})", "sample_rate"},
        {"entry without a name", catalogueOf({good, {{"kind", "effect"}}}), "entry #1"},
        {"duplicate name", catalogueOf({good, good}), "GOOD"},
        {"name unfit for a file", catalogueOf({with("name", "../x")}), "name"},
        {"unknown kind", catalogueOf({good, with("kind", "noise")}), "BAD"},
        {"length not positive", catalogueOf({with("length_ms", -5)}), "BAD"},
        {"length not an integer", catalogueOf({with("length_ms", "long")}), "BAD"},
        {"unknown recipe", catalogueOf({recipe({{"type", "organ"}})}), "BAD"},
        {"misspelt parameter", catalogueOf({recipe({{"type", "tone"}, {"f_edn", 300}})}), "f_edn"},
        {"parameter out of range", catalogueOf({recipe({{"type", "tone"}, {"f", -1}})}), "BAD"},
        {"bad event kind", catalogueOf({recipe({{"type", "action"}, {"events", json::array({json::array({0.5, "explode"})})}})}), "explode"},
        {"bad vowels", catalogueOf({recipe({{"type", "meow"}, {"vowels", "xyz"}})}), "vowels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path cat = dir_ / "catalogue.json";
        // Catalogue and output are removed for each case, so the missing file is really missing
        // and no result of an earlier case is taken for this one's.
        fs::remove(cat);
        if (!c.text.empty()) write("catalogue.json", c.text);
        const fs::path out = dir_ / "out";
        fs::remove_all(out);
        EXPECT_EQ(run(cat, out), 1);
        EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 1) << err_;
        EXPECT_NE(err_.find(c.mentions), std::string::npos) << err_;
        EXPECT_FALSE(fs::exists(out / "GOOD.wav")) << "nothing is written from a bad catalogue";
    }
}

TEST_F(SoundTool, SameEntriesGiveTheSameBytesAndUnchangedFilesAreLeftAlone) {
    // a few real entries of different recipes, made apart from the build
    std::vector<json> picked;
    for (const char* name : {"GATTINOMIAGOLIO2", "SCEN_8_CANERUSSOLOOP", "TRANS_7_tazza", "SCENA_4_Ninfea"}) {
        ASSERT_NE(entry(name), nullptr) << name;
        picked.push_back(*entry(name));
    }
    const fs::path cat = write("catalogue.json", catalogueOf(picked));
    const fs::path a = dir_ / "a", b = dir_ / "b";
    ASSERT_EQ(run(cat, a), 0) << err_;
    ASSERT_EQ(run(cat, b), 0) << err_;
    for (const auto& e : picked) {
        const std::string file = e["name"].get<std::string>() + ".wav";
        SCOPED_TRACE(file);
        EXPECT_EQ(bytes(a / file), bytes(b / file));
        // The build worked from the whole catalogue and this run from four entries, so a sound
        // must depend on its own entry and not on its neighbours or its place in the list.
        EXPECT_EQ(bytes(a / file), bytes(kSounds / file)) << "differs from the build's sound";
    }

    // a second run over the same files rewrites nothing, and drops a sound
    // that the catalogue no longer has
    const fs::path kept = a / "TRANS_7_tazza.wav";
    const auto stamp = fs::last_write_time(kept);
    std::ofstream(a / "REMOVED_SOUND.wav") << "old";
    // The clearing must stop at sounds: this file is not in the catalogue either, yet has to
    // survive the run.
    std::ofstream(a / "notes.txt") << "not a sound";
    ASSERT_EQ(run(cat, a), 0) << err_;
    EXPECT_EQ(fs::last_write_time(kept), stamp);
    EXPECT_FALSE(fs::exists(a / "REMOVED_SOUND.wav"));
    EXPECT_TRUE(fs::exists(a / "notes.txt"));
}

}  // namespace
