/*
 * Checks LocalStore against real files in a temporary folder: set changes values in memory, flush
 * writes them as one JSON file per store name, and get reads them back. To prove what is on disk,
 * the tests read it with a fresh instance, since the writing one still holds its values in memory.
 * Trouble found while reading is handed over once by takeProblems, while a failed write is told in
 * the result of flush. Damaged files, links and unusable folders are laid out by hand before the
 * store first touches them, because a store is read on first use.
 */
#include "runtime/store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using rt::LocalStore;

// Gives each test a private root_ with the store's folder dir_ one level inside it. The extra
// level lets tests put files outside the store's folder and check that nothing is written there.
class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "storetest-XXXXXX").string();
        // mkdtemp creates the folder and replaces the X's in the string itself, so it needs the
        // writable buffer and root_ can be set only afterwards.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root_ = tmpl;
        dir_ = root_ / "saves";  // not created: the store must create it
    }
    void TearDown() override {
        std::error_code ec;
        // Rights come back from the outside in, since dir_ cannot be reached while root_ is
        // closed, and remove_all needs both open. The error code keeps a failed clean-up from
        // throwing.
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
        if (fs::exists(dir_)) fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }

    void writeFile(const fs::path& path, const std::string& contents) {
        fs::create_directories(path.parent_path());
        // The stream is a temporary, so the file is closed, and its contents handed to the system,
        // before a store opens it. Binary mode keeps NUL bytes and line ends as given.
        std::ofstream(path, std::ios::binary) << contents;
    }
    // A file that cannot be opened gives an empty string and no failure here, so a missing file
    // shows up in the caller's comparison.
    static std::string readFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Lists whatever lies directly in dir_, temp, lock and kept-aside files included, so comparing
    // the whole set also catches leftovers. It throws when dir_ does not exist.
    std::set<std::string> filesInDir() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
        return names;
    }

    fs::path root_, dir_;
};

TEST_F(LocalStoreTest, ValuesSurviveIntoANewInstanceBitForBit) {
    // The values sit at the edges of a double: the smallest subnormal, the largest finite value,
    // and a third that needs all its digits. The literal 9007199254740993.0 is 2^53 + 1, which no
    // double holds, so it is already 9007199254740992 before the store sees it.
    const std::pair<const char*, double> values[] = {
        {"one", 1},          {"tenth", 0.1},          {"neg", -42.5},
        {"negzero", -0.0},   {"tiny", 5e-324},        {"huge", 1.7976931348623157e308},
        {"third", 1.0 / 3},  {"big_int", 9007199254740993.0},
    };
    {
        LocalStore a(dir_);
        for (const auto& [key, v] : values) a.set("Finali_scene", key, v);
        ASSERT_TRUE(a.flush("Finali_scene").ok);
    }
    LocalStore b(dir_);
    for (const auto& [key, v] : values) {
        const auto got = b.get("Finali_scene", key);
        ASSERT_TRUE(got.has_value()) << key;
        EXPECT_EQ(*got, v) << key;
        // -0.0 compares equal to 0.0, so a lost sign would pass the check above; only signbit
        // tells them apart.
        EXPECT_EQ(std::signbit(*got), std::signbit(v)) << key;
    }
    EXPECT_FALSE(b.get("Finali_scene", "missing").has_value());
    EXPECT_FALSE(b.get("other_store", "one").has_value());
}

TEST_F(LocalStoreTest, FileFormatIsVersionedAndNamesAreStable) {
    LocalStore s(dir_);
    // The capital F is written as "^f" in the file name, which keeps this store apart from one
    // named "finali_scene" where the file system ignores case.
    s.set("Finali_scene", "finali", 1);
    ASSERT_TRUE(s.flush("Finali_scene").ok);
    // Changing the file name scheme or layout would orphan every saved progress.
    EXPECT_EQ(filesInDir(), std::set<std::string>{"^finali_scene.json"});
    const auto doc = nlohmann::json::parse(readFile(dir_ / "^finali_scene.json"));
    EXPECT_EQ(doc, (nlohmann::json{{"version", 1}, {"values", {{"finali", 1.0}}}}));
}

TEST_F(LocalStoreTest, SetWithoutGetKeepsKeysAlreadyOnDisk) {
    {
        LocalStore a(dir_);
        a.set("s", "a", 1);
        ASSERT_TRUE(a.flush("s").ok);
    }
    {
        LocalStore b(dir_);
        // The set has to take in the file first. If flush wrote only what this instance was given,
        // "b" would replace the whole store and "a" would be lost.
        b.set("s", "b", 2);  // no get() first
        ASSERT_TRUE(b.flush("s").ok);
    }
    LocalStore c(dir_);
    EXPECT_EQ(c.get("s", "a"), 1);
    EXPECT_EQ(c.get("s", "b"), 2);
}

TEST_F(LocalStoreTest, FlushReportsPendingKeysInOrderAndOnlyOnce) {
    LocalStore s(dir_);
    s.set("s", "zeta", 3);
    s.set("s", "alpha", 1);
    s.set("s", "zeta", 4);  // last value wins
    const auto first = s.flush("s");
    ASSERT_TRUE(first.ok) << first.error;
    // Written keys come back sorted by name, not in the order they were set, and a key set twice
    // appears once: zeta was set first and again last, yet follows alpha with the value 4.
    EXPECT_EQ(first.written, (std::vector<std::pair<std::string, double>>{{"alpha", 1}, {"zeta", 4}}));

    const auto again = s.flush("s");
    EXPECT_TRUE(again.ok);
    // A successful flush empties the list of pending keys, so the second one has nothing to
    // report, and after alpha is set again only alpha is written.
    EXPECT_TRUE(again.written.empty());

    s.set("s", "alpha", 5);
    EXPECT_EQ(s.flush("s").written, (std::vector<std::pair<std::string, double>>{{"alpha", 5}}));

    // Nothing set: nothing written, not even an empty file.
    EXPECT_TRUE(s.flush("untouched").ok);
    EXPECT_FALSE(fs::exists(dir_ / "untouched.json"));
}

TEST_F(LocalStoreTest, FlushLeavesNoTempFiles) {
    LocalStore s(dir_);
    for (int i = 0; i < 5; ++i) {
        s.set("a", "k", i);
        s.set("b", "k", i);
        ASSERT_TRUE(s.flush("a").ok);
        ASSERT_TRUE(s.flush("b").ok);
    }
    // A temp or lock file left by one of the ten writes would appear here as an extra name.
    EXPECT_EQ(filesInDir(), (std::set<std::string>{"a.json", "b.json"}));
}

TEST_F(LocalStoreTest, FlushAllWritesEveryPendingStore) {
    {
        LocalStore s(dir_);
        s.set("a", "k", 1);
        s.set("b", "k", 2);
        s.get("c", "k");  // loaded but unchanged
        s.flushAll();
    }
    EXPECT_EQ(filesInDir(), (std::set<std::string>{"a.json", "b.json"}));
    LocalStore t(dir_);
    EXPECT_EQ(t.get("a", "k"), 1);
    EXPECT_EQ(t.get("b", "k"), 2);
}

TEST_F(LocalStoreTest, RefusesNonFiniteValuesAndNonUtf8Keys) {
    LocalStore s(dir_);
    // A good value goes in first, so the refused ones that follow would show if they replaced it
    // or removed it. JSON has no form for NaN or infinity, and its text must be UTF-8.
    s.set("s", "k", 7);
    s.set("s", "k", std::numeric_limits<double>::quiet_NaN());
    s.set("s", "k", std::numeric_limits<double>::infinity());
    s.set("s", "k", -std::numeric_limits<double>::infinity());
    s.set("s", "nan_only", std::numeric_limits<double>::quiet_NaN());
    s.set("s", "bad\xff\xfe", 1);
    EXPECT_EQ(s.get("s", "k"), 7);
    EXPECT_FALSE(s.get("s", "nan_only").has_value());
    EXPECT_FALSE(s.get("s", "bad\xff\xfe").has_value());

    const auto r = s.flush("s");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.written, (std::vector<std::pair<std::string, double>>{{"k", 7}}));
}

// Each of these files must read as an empty store: no garbage, no crash, no throw.
TEST_F(LocalStoreTest, DamagedFilesReadAsEmptyStore) {
    // Nesting 100000 deep would exhaust the stack of a parser that recurses once per level. In
    // deepInValue the deep part stands beside a good "a" in a file of one line, so "a" is given up
    // with it.
    const std::string deepArrays(100000, '[');
    const std::string deepClosed = deepArrays + std::string(100000, ']');
    std::string deepObjects;
    for (int i = 0; i < 100000; ++i) deepObjects += "{\"a\":";
    const std::string deepInValue =
        R"({"version":1,"values":{"a":1,"z":)" + std::string(50000, '[') + std::string(50000, ']') + "}}";
    const std::string good = R"({"version":1,"values":{"a":1}})";
    // 2 << 20 is 2 MiB of spaces after a document that would otherwise parse, so only the size can
    // make the store turn it down.
    const std::string oversize = R"({"version":1,"values":{"a":1}})" + std::string(2 << 20, ' ');

    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"whitespace", " \n\t "},
        {"truncated", good.substr(0, good.size() - 3)},
        {"half written", good.substr(0, 12)},
        {"binary garbage", std::string("\x00\xff\x13\x37{\x80\"", 8)},
        {"nul inside", std::string(R"({"version":1,"va)") + '\0' + R"(lues":{"a":1}})"},
        {"trailing garbage", good + "xyz"},
        {"two documents", good + good},
        {"top-level array", "[1,2,3]"},
        {"top-level number", "1"},
        {"top-level string", R"("a")"},
        {"top-level null", "null"},
        {"no version", R"({"values":{"a":1}})"},
        {"future version", R"({"version":2,"values":{"a":1}})"},
        {"version as string", R"({"version":"1","values":{"a":1}})"},
        {"fractional version", R"({"version":1.5,"values":{"a":1}})"},
        {"no values", R"({"version":1})"},
        {"values is array", R"({"version":1,"values":[1]})"},
        {"values is string", R"({"version":1,"values":"a"})"},
        {"number beyond double", R"({"version":1,"values":{"a":1e400}})"},
        {"negative beyond double", R"({"version":1,"values":{"a":-1e400}})"},
        {"NaN literal", R"({"version":1,"values":{"a":NaN}})"},
        {"Infinity literal", R"({"version":1,"values":{"a":Infinity}})"},
        {"invalid utf-8 key", "{\"version\":1,\"values\":{\"a\xff\":1}}"},
        {"comments", "// hi\n" + good},
        {"deep open arrays", deepArrays},
        {"deep closed arrays", deepClosed},
        {"deep objects", deepObjects},
        {"deep value beside a good one", deepInValue},
        {"oversize", oversize},
    };
    for (const auto& [name, contents] : cases) {
        SCOPED_TRACE(name);
        writeFile(dir_ / "s.json", contents);
        LocalStore s(dir_);
        EXPECT_FALSE(s.get("s", "a").has_value());
        // "values" and "version" belong to the file's frame. Asking for them as keys shows that
        // picking values out of a damaged file does not take the frame for saved values.
        EXPECT_FALSE(s.get("s", "values").has_value());
        EXPECT_FALSE(s.get("s", "version").has_value());
        // One problem for the one store, however often it is read.
        const auto problems = s.takeProblems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].store, "s");
        EXPECT_TRUE(problems[0].message.starts_with("s.json ")) << problems[0].message;
    }
}

// The store writes one value per line, so damage to some lines costs only those.
TEST_F(LocalStoreTest, ADamagedFileKeepsEveryValueLineThatStillReadsWhole) {
    {
        LocalStore w(dir_);
        for (const auto& [k, v] : {std::pair{"a", 1.0}, {"b", 2.5}, {"c", -3.0}, {"d", 4.0}}) w.set("s", k, v);
        ASSERT_TRUE(w.flush("s").ok);
    }
    const std::string good = readFile(dir_ / "s.json");
    // The cases below cut and replace by searching for exactly this layout: four spaces, one value
    // to a line, a decimal point. Should the format change, this stops the test before the
    // searches miss.
    ASSERT_NE(good.find("\n    \"c\": -3.0,\n"), std::string::npos) << good;
    // Works on a copy of the good file, so the cases stay independent. `from` must occur in it,
    // because replace throws when find gives npos.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    struct Case {
        const char* name;
        std::string contents;
        std::set<std::string> kept;
    };
    // The first cut leaves "\"c\": -3", which looks like a number but may be the start of a longer
    // one, so c is dropped. The zeros run across a line end and cost both b and c. The last case
    // loses the version line too, which comes after the values, and still keeps all four.
    const Case cases[] = {
        {"cut inside a value", good.substr(0, good.find("-3.0") + 2), {"a", "b"}},
        {"cut after a value line", good.substr(0, good.find("\"d\"")), {"a", "b", "c"}},
        {"one line garbled", replaced("\"b\": 2.5", "\"b\": 2\x01\xff"), {"a", "c", "d"}},
        {"a key's quote lost", replaced("\"c\":", "c\":"), {"a", "b", "d"}},
        {"zeros over the middle", replaced("\"b\": 2.5,\n    \"c\"", std::string(16, '\0')), {"a", "d"}},
        {"the end lost", good.substr(0, good.find("  },")), {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir_ / "s.json", c.contents);
        LocalStore s(dir_);
        std::set<std::string> kept;
        for (const char* k : {"a", "b", "c", "d"})
            if (s.get("s", k)) kept.insert(k);
        EXPECT_EQ(kept, c.kept);
        if (kept.count("b")) {
            EXPECT_EQ(s.get("s", "b"), 2.5);
        }
        const auto problems = s.takeProblems();
        ASSERT_EQ(problems.size(), 1u);
        // The message gives the number of values kept, so the case that keeps a and b must read
        // "is damaged; 2".
        EXPECT_NE(problems[0].message.find("is damaged; " + std::to_string(c.kept.size())), std::string::npos)
            << problems[0].message;
        // The next write puts the kept values back whole.
        s.set("s", "e", 5);
        ASSERT_TRUE(s.flush("s").ok);
        LocalStore again(dir_);
        EXPECT_EQ(again.get("s", "e"), 5);
        EXPECT_TRUE(again.takeProblems().empty());
    }
}

// A FIFO would block a reader until a writer came; a device might do anything.
TEST_F(LocalStoreTest, APathThatIsNotARegularFileIsNeverOpenedAndReadsAsEmpty) {
    fs::create_directories(dir_);
    fs::create_directories(dir_ / "folder.json");
    ASSERT_EQ(::mkfifo((dir_ / "fifo.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir_ / "device.json");
    fs::create_symlink(dir_ / "fifo.json", dir_ / "link_to_fifo.json");
    // The links are followed when judging the file: both lead to something that is not a regular
    // file. A store that opened the FIFO would hang here, and one that read the device would never
    // reach its end.
    for (const char* store : {"folder", "fifo", "device", "link_to_fifo"}) {
        SCOPED_TRACE(store);
        LocalStore s(dir_);
        EXPECT_FALSE(s.get(store, "finali").has_value());
        const auto problems = s.takeProblems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].message.find("is not a regular file"), std::string::npos) << problems[0].message;
        EXPECT_TRUE(s.takeProblems().empty());
    }
    // A write does not follow a link to what is not a file: it replaces the link.
    LocalStore s(dir_);
    s.set("link_to_fifo", "finali", 1);
    ASSERT_TRUE(s.flush("link_to_fifo").ok);
    // symlink_status looks at the name itself without following it, so this proves that the link
    // became a real file while the FIFO behind it stayed as it was.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir_ / "fifo.json")));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "link_to_fifo.json")));
    EXPECT_EQ(LocalStore(dir_).get("link_to_fifo", "finali"), 1);
}

TEST_F(LocalStoreTest, TempFilesAKilledWriteLeftAreRemovedWhenTheirStoreIsOpened) {
    // A leftover is the store's file name, ".tmp-" and exactly six characters. The others each
    // miss that: another store's name, seven characters, no suffix at all, and nothing after the
    // dash.
    const std::string leftovers[] = {"s.json.tmp-a1B2c3", "s.json.tmp-ZZZZZZ"};
    const std::string others[] = {"t.json.tmp-a1B2c3", "s.json.tmp-1234567", "s.json", "s.json.tmp-"};
    for (const auto& n : leftovers) writeFile(dir_ / n, "{\"version\":1,\"values\":{\"a\":");
    for (const auto& n : others) writeFile(dir_ / n, R"({"version":1,"values":{"a":1}})");
    LocalStore s(dir_);
    // Opening alone must sweep; no get or set is needed. The real s.json is whole, so the cut
    // leftovers must not be reported as damage to it.
    s.open("s");
    EXPECT_EQ(filesInDir(), std::set<std::string>(std::begin(others), std::end(others)));
    EXPECT_EQ(s.get("s", "a"), 1);
    EXPECT_TRUE(s.takeProblems().empty());
}

// A file the store cannot take in whole holds what a family saved in a form the book
// no longer reads: the next write sets it aside, unchanged, under a name not yet
// taken, and never writes over it.
class KeptAside : public LocalStoreTest {
protected:
    // `contents` in s.json, where finali reads as `read`; an earlier write has kept
    // a file aside already.
    void expectKeptAside(const std::string& contents, std::optional<double> read, bool unreadable = false) {
        std::error_code ec;
        fs::remove_all(dir_, ec);
        writeFile(dir_ / "s.json", contents);
        // With the first name already taken, the store has to move on to unreadable-2, and the
        // older file must still hold its text at the end.
        writeFile(dir_ / "s.json.unreadable-1", "kept aside by an earlier write");
        if (unreadable) fs::permissions(dir_ / "s.json", fs::perms::none);
        {
            LocalStore s(dir_);
            EXPECT_EQ(s.get("s", "finali"), read);
            const auto problems = s.takeProblems();
            ASSERT_EQ(problems.size(), 1u);
            // The reader is told already at this point, before any write, that the file will be
            // kept aside; the file itself moves only with the flush below.
            EXPECT_NE(problems[0].message.find("kept aside"), std::string::npos) << problems[0].message;

            s.set("s", "finali", 3);
            const auto r = s.flush("s");
            ASSERT_TRUE(r.ok) << r.error;
            EXPECT_EQ(r.keptAside, "s.json.unreadable-2");
            EXPECT_TRUE(s.takeProblems().empty());
            // The store's own file from now on: the next write keeps nothing aside.
            s.set("s", "finali", 4);
            const auto again = s.flush("s");
            ASSERT_TRUE(again.ok) << again.error;
            EXPECT_EQ(again.keptAside, "");
        }
        if (unreadable) {
            // The kept file still has no permissions at all, as its owner left it. The right to
            // read is added afterwards, only so that the test can compare the contents.
            EXPECT_EQ(fs::status(dir_ / "s.json.unreadable-2").permissions(), fs::perms::none);
            fs::permissions(dir_ / "s.json.unreadable-2", fs::perms::owner_read);
        }
        EXPECT_EQ(readFile(dir_ / "s.json.unreadable-2"), contents);
        EXPECT_EQ(readFile(dir_ / "s.json.unreadable-1"), "kept aside by an earlier write");
        // Neither read as stores nor swept as temp files when the store is opened again.
        LocalStore t(dir_);
        EXPECT_EQ(t.get("s", "finali"), 4);
        EXPECT_TRUE(t.takeProblems().empty());
        const std::set<std::string> files = filesInDir();
        EXPECT_TRUE(files.count("s.json.unreadable-1") && files.count("s.json.unreadable-2"));
        EXPECT_FALSE(files.count("s.json.unreadable-3"));
    }
    // A whole and valid store with finali at 2, for cases where something other than its text, the
    // size or the permissions, stops it from being read.
    const std::string store2_ = R"({"version":1,"values":{"finali":2}})";
};

TEST_F(KeptAside, AFileTheStoreCannotUseIsKeptAsideUnchangedBeforeTheNextWrite) {
    // The last member is what finali must still read as. Damage or one wrong value costs only the
    // part concerned, so 2 survives, but a file too large or of another version gives nothing.
    // Either way the whole original is kept aside.
    const std::tuple<const char*, std::string, std::optional<double>> cases[] = {
        {"larger than 1 MiB", store2_ + std::string(2 << 20, ' '), std::nullopt},
        {"another version", R"({"version":2,"values":{"finali":2}})", std::nullopt},
        {"cut short", "{\n  \"values\": {\n    \"finali\": 2.0,\n    \"pages\": 1", 2},
        {"a value that is not a number", R"({"version":1,"values":{"finali":2,"pages":"x"}})", 2},
    };
    for (const auto& [name, contents, read] : cases) {
        SCOPED_TRACE(name);
        expectKeptAside(contents, read);
    }
}

TEST_F(KeptAside, AFileWithoutPermissionToReadIsKeptAsideToo) {
    if (::geteuid() == 0) GTEST_SKIP() << "running as root, which reads through permission bits";
    expectKeptAside(store2_, std::nullopt, /*unreadable=*/true);
}

// A store kept elsewhere and linked into the folder moves on where it is.
TEST_F(LocalStoreTest, AStoreThatIsALinkIsWrittenThroughToItsTargetAndTheLinkStays) {
    const fs::path elsewhere = root_ / "elsewhere";
    struct Case {
        const char* name;
        fs::path link;            // what dir_/s.json points to
        fs::path hop;             // a link on the way, if any
        const char* target;       // the file under `elsewhere` that holds the store
        const char* contents;     // its contents, or null when it is not there yet
        std::optional<double> read;
        const char* keptAside = "";
    };
    // Relative targets count from the folder that holds the link: "../elsewhere" starts at dir_
    // and "elsewhere" at root_, where hop.json lies. A null `contents` leaves the link dangling,
    // and the write must then create the file it points to.
    const Case cases[] = {
        {"absolute link", elsewhere / "real.json", {}, "real.json", R"({"version":1,"values":{"finali":2}})", 2},
        {"relative link", "../elsewhere/real.json", {}, "real.json", R"({"version":1,"values":{"finali":2}})", 2},
        {"a link to a link", root_ / "hop.json", "elsewhere/real.json", "real.json",
         R"({"version":1,"values":{"finali":2}})", 2},
        {"a link to a name not yet taken", elsewhere / "new.json", {}, "new.json", nullptr, std::nullopt},
        {"a link to a file of another version", elsewhere / "real.json", {}, "real.json",
         R"({"version":2,"values":{"finali":2}})", std::nullopt, "real.json.unreadable-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove_all(dir_, ec);
        fs::remove_all(elsewhere, ec);
        fs::remove(root_ / "hop.json", ec);
        fs::create_directories(dir_);
        fs::create_directories(elsewhere);
        if (c.contents) writeFile(elsewhere / c.target, c.contents);
        // The suffix "k1LLed" has six characters, so this counts as a leftover of the target's
        // name. It lies beside the target, not beside the link, and must be found and removed
        // there.
        writeFile(elsewhere / (std::string(c.target) + ".tmp-k1LLed"), "a write killed through the link");
        if (!c.hop.empty()) fs::create_symlink(c.hop, root_ / "hop.json");
        fs::create_symlink(c.link, dir_ / "s.json");
        {
            LocalStore s(dir_);
            EXPECT_EQ(s.get("s", "finali"), c.read);
            (void)s.takeProblems();
            s.set("s", "finali", 3);
            const auto r = s.flush("s");
            ASSERT_TRUE(r.ok) << r.error;
            EXPECT_EQ(r.keptAside, c.keptAside);
        }
        ASSERT_TRUE(fs::is_symlink(dir_ / "s.json"));
        EXPECT_EQ(fs::read_symlink(dir_ / "s.json"), c.link);
        // Only the link may be in dir_: the temp, lock and kept-aside files belong beside the real
        // file.
        EXPECT_EQ(filesInDir(), std::set<std::string>{"s.json"});
        // With exceptions turned off, a missing or broken file gives a discarded value, which
        // fails the comparison below instead of throwing.
        const auto doc = nlohmann::json::parse(readFile(elsewhere / c.target), nullptr, false);
        EXPECT_EQ(doc, (nlohmann::json{{"version", 1}, {"values", {{"finali", 3.0}}}}));
        std::set<std::string> beside;
        for (const auto& e : fs::directory_iterator(elsewhere)) beside.insert(e.path().filename().string());
        std::set<std::string> expected{c.target};
        // The lock file is expected to stay only in the case where a file was kept aside; the
        // plain writes leave just the target.
        if (*c.keptAside) expected.insert({c.keptAside, std::string(c.target) + ".lock"});
        EXPECT_EQ(beside, expected);
        EXPECT_EQ(LocalStore(dir_).get("s", "finali"), 3);
    }
}

TEST_F(LocalStoreTest, ADamagedFileIsReplacedOnTheNextFlush) {
    writeFile(dir_ / "s.json", R"({"version":1,"values":{"a":)");
    LocalStore s(dir_);
    s.set("s", "b", 2);
    ASSERT_TRUE(s.flush("s").ok);
    LocalStore t(dir_);
    EXPECT_EQ(t.get("s", "b"), 2);
}

// Only the bad value is lost; its neighbours survive.
TEST_F(LocalStoreTest, WrongTypedValueDropsOnlyThatKey) {
    // The JSON itself is sound, so each value is judged alone. Numbers written as integers are
    // taken as doubles, even one with 30 digits, which becomes the nearest double and not an
    // error.
    writeFile(dir_ / "s.json", R"({"version":1,"values":{
        "good": 2, "str": "3", "bool": true, "null": null, "obj": {"x": 1}, "arr": [1],
        "int": -7, "bigint": 123456789012345678901234567890, "max": 1.7976931348623157e308}})");
    LocalStore s(dir_);
    EXPECT_EQ(s.get("s", "good"), 2);
    EXPECT_EQ(s.get("s", "int"), -7);
    EXPECT_EQ(s.get("s", "bigint"), 123456789012345678901234567890.0);
    EXPECT_EQ(s.get("s", "max"), 1.7976931348623157e308);
    for (const char* bad : {"str", "bool", "null", "obj", "arr"}) EXPECT_FALSE(s.get("s", bad).has_value()) << bad;
}

TEST_F(LocalStoreTest, UnreadableStoreFileReadsAsEmptyAndFlushReportsTheFailure) {
    // A folder in the file's place spoils both ways: it cannot be read as a store, and a finished
    // temp file cannot be renamed over it. The flush therefore fails late, with the temp file
    // already something to clean up.
    fs::create_directories(dir_ / "s.json");  // a directory where the file should be
    LocalStore s(dir_);
    EXPECT_FALSE(s.get("s", "a").has_value());
    s.set("s", "a", 1);
    const auto r = s.flush("s");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(r.written.empty());
    EXPECT_EQ(filesInDir(), std::set<std::string>{"s.json"});  // temp file cleaned up
}

TEST_F(LocalStoreTest, NamesNeverEscapeTheDirectoryOrCollide) {
    // Chosen to clash or escape if used as they are: path parts, names differing only in case,
    // names that look like encoded ones ("^scene", "%5e"), one shaped like a temp file, the empty
    // name, and one with a NUL, whose length of 5 keeps the part after it.
    const std::string names[] = {
        "a/b", "/etc/passwd", "..", ".", "../x", "..\\x", "with space", "ünïcødé", "日本語", "",
        "Scene", "scene", "SCENE", "^scene", "%5e", "a.json", "a.json.tmp-123456", std::string("nul\0x", 5),
        "\n", "con", "Finali_scene",
    };
    LocalStore s(dir_);
    double v = 1;
    for (const auto& name : names) {
        const std::string file = LocalStore::fileNameFor(name);
        EXPECT_EQ(file.find('/'), std::string::npos) << file;
        EXPECT_EQ(file.find('\\'), std::string::npos) << file;
        EXPECT_NE(file, ".");
        EXPECT_NE(file, "..");
        // Lower-case ASCII only, so case-insensitive and normalising file systems agree.
        for (const char c : file) EXPECT_TRUE(c > ' ' && c < 0x7f && !(c >= 'A' && c <= 'Z')) << file;
        // Each name gets its own number, so if two names shared a file the reading loop at the end
        // would find the wrong value for one of them.
        s.set(name, "k", v++);
        const auto r = s.flush(name);
        EXPECT_TRUE(r.ok) << name << ": " << r.error;
    }
    // One file per name, all directly inside the directory, nothing outside it.
    EXPECT_EQ(filesInDir().size(), std::size(names));
    for (const auto& e : fs::directory_iterator(dir_)) EXPECT_TRUE(e.is_regular_file()) << e.path();
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(root_), {}), std::vector<fs::path>{dir_});

    LocalStore t(dir_);
    v = 1;
    for (const auto& name : names) EXPECT_EQ(t.get(name, "k"), v++) << name;
}

TEST_F(LocalStoreTest, FailedFlushKeepsValuesPendingForALaterRetry) {
    writeFile(dir_, "a regular file where the directory should be");
    LocalStore s(dir_);
    s.set("s", "k", 5);
    const auto r = s.flush("s");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(dir_.string()), std::string::npos) << r.error;
    EXPECT_TRUE(r.written.empty());
    // A failed flush reports nothing as written and forgets nothing: the value can still be read
    // and stays pending. Once the obstacle is gone, the same instance creates the folder and
    // writes it.
    EXPECT_EQ(s.get("s", "k"), 5);

    fs::remove(dir_);
    const auto retry = s.flush("s");
    ASSERT_TRUE(retry.ok) << retry.error;
    EXPECT_EQ(retry.written, (std::vector<std::pair<std::string, double>>{{"k", 5}}));
    EXPECT_EQ(LocalStore(dir_).get("s", "k"), 5);
}

TEST_F(LocalStoreTest, FlushFailuresReturnAMessageAndKeepValues) {
    fs::create_directories(dir_);
    const bool isRoot = ::geteuid() == 0;  // root writes through permission bits
    struct Case {
        const char* name;
        fs::path dir;
        std::string store;
        bool skip;
    };
    // The three fail at different points: the folder cannot be created below a file, a name of 300
    // letters is over the 255 bytes usual file systems allow, and the last folder takes no new
    // files.
    const Case cases[] = {
        {"parent is a file", root_ / "file" / "sub", "s", false},
        {"name too long", dir_, std::string(300, 'a'), false},
        {"read-only dir", root_ / "ro", "s", isRoot},
    };
    writeFile(root_ / "file", "x");
    fs::create_directories(root_ / "ro");
    // Read and search rights without write let the store look into the folder but create nothing
    // in it.
    fs::permissions(root_ / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.skip) continue;
        LocalStore s(c.dir);
        s.set(c.store, "k", 9);
        const auto r = s.flush(c.store);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(r.written.empty());
        EXPECT_EQ(s.get(c.store, "k"), 9);
    }
    // TearDown gives rights back only to root_ and dir_, so this folder must be opened again here.
    // Both folders must then be empty: a failed flush leaves no temp or lock file behind.
    fs::permissions(root_ / "ro", fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(root_ / "ro"));
    EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
