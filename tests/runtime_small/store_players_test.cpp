// Players sharing one store folder at once: each read-move-write (update) reads the
// file again when the other has written it, and they take turns under the store's
// lock, so no value is ever moved on twice from the same reading.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/store.h"

namespace {

namespace fs = std::filesystem;
using rt::LocalStore;

double oneMore(std::optional<double> v) { return v ? *v + 1 : 1; }

class StorePlayers : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "storeplayers-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void seed(double finali) {
        LocalStore s(dir_);
        s.set("s", "finali", finali);
        ASSERT_TRUE(s.flush("s").ok);
    }
    fs::path dir_;
};

// The second player opened the store before the first wrote it.
TEST_F(StorePlayers, TheSecondToMoveOnReadsWhatTheFirstWroteAndKeepsItsOwnUnwrittenValues) {
    seed(2);
    LocalStore first(dir_), second(dir_);
    ASSERT_EQ(first.get("s", "finali"), 2);
    ASSERT_EQ(second.get("s", "finali"), 2);
    second.set("s", "pages", 7);  // set, not yet written

    first.set("s", "other", 5);
    const auto a = first.update("s", "finali", oneMore);
    ASSERT_TRUE(a.flush.ok) << a.flush.error;
    EXPECT_EQ(a.value, 3);

    const auto b = second.update("s", "finali", oneMore);
    ASSERT_TRUE(b.flush.ok) << b.flush.error;
    EXPECT_EQ(b.value, 4);
    EXPECT_EQ(b.flush.written, (std::vector<std::pair<std::string, double>>{{"finali", 4}, {"pages", 7}}));
    EXPECT_EQ(second.get("s", "other"), 5);

    LocalStore later(dir_);
    EXPECT_EQ(later.get("s", "finali"), 4);
    EXPECT_EQ(later.get("s", "other"), 5);
    EXPECT_EQ(later.get("s", "pages"), 7);
    for (LocalStore* s : {&first, &second, &later}) EXPECT_TRUE(s->takeProblems().empty());
}

// A file nobody has written since it was read is not read again: its problem is
// told once, and what was kept of it is what moves on.
TEST_F(StorePlayers, AFileNobodyWroteSinceIsNotReadAgain) {
    fs::create_directories(dir_);
    {
        std::FILE* f = std::fopen((dir_ / "s.json").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("{\n  \"values\": {\n    \"finali\": 2.0,\n    \"pag", f);
        std::fclose(f);
    }
    LocalStore s(dir_);
    EXPECT_EQ(s.get("s", "finali"), 2);
    EXPECT_EQ(s.takeProblems().size(), 1u);
    const auto r = s.update("s", "finali", oneMore);
    ASSERT_TRUE(r.flush.ok) << r.flush.error;
    EXPECT_EQ(r.value, 3);
    EXPECT_EQ(r.flush.keptAside, "s.json.unreadable-1");
    EXPECT_TRUE(s.takeProblems().empty());
    EXPECT_EQ(s.update("s", "finali", oneMore).value, 4);
    EXPECT_TRUE(s.takeProblems().empty());
}

// Players in processes of their own, all moving one counter on at once: every
// value from 1 to the number of moves is reached exactly once.
TEST_F(StorePlayers, PlayersMovingOneValueOnAtOnceNeverMoveItFromTheSameReading) {
    constexpr int kPlayers = 4, kMoves = 40;
    int go[2], told[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(told), 0);
    std::vector<pid_t> players;
    for (int p = 0; p < kPlayers; ++p) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(go[1]);
            ::close(told[0]);
            char start = 0;
            if (::read(go[0], &start, 1) != 0) ::_exit(4);  // all start when the pipe closes
            LocalStore s(dir_);
            s.open("s");  // each has read the store before any of them writes
            for (int i = 0; i < kMoves; ++i) {
                const auto r = s.update("s", "count", oneMore);
                if (!r.flush.ok || !s.takeProblems().empty()) ::_exit(2);
                const auto n = static_cast<std::int64_t>(r.value);
                if (::write(told[1], &n, sizeof n) != sizeof n) ::_exit(3);
            }
            ::_exit(0);
        }
        players.push_back(pid);
    }
    ::close(go[0]);
    ::close(told[1]);
    ::close(go[1]);
    std::multiset<std::int64_t> reached;
    std::int64_t n = 0;
    while (::read(told[0], &n, sizeof n) == sizeof n) reached.insert(n);
    ::close(told[0]);
    for (const pid_t pid : players) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    std::multiset<std::int64_t> each;
    for (std::int64_t v = 1; v <= kPlayers * kMoves; ++v) each.insert(v);
    EXPECT_EQ(reached, each);
    EXPECT_EQ(LocalStore(dir_).get("s", "count"), kPlayers * kMoves);
}

// A lock someone else keeps, or a lock file that is not one, must not freeze the
// book: the value still moves on and is written, and the lock's trouble is told.
TEST_F(StorePlayers, ALockThatCannotBeHadIsToldAndTheValueStillMovesOn) {
    struct Case {
        const char* name;
        const char* told;
    };
    const Case cases[] = {
        {"held by another program", "s.json.lock was held by another program for too long"},
        {"a folder in its place", "s.json.lock is not a regular file"},
        {"a FIFO in its place", "s.json.lock is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove_all(dir_ / "s.json.lock", ec);
        seed(2);
        int holder = -1;
        if (std::string(c.name) == "held by another program") {
            holder = ::open((dir_ / "s.json.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            ASSERT_GE(holder, 0);
            ASSERT_EQ(::flock(holder, LOCK_EX), 0);
        } else if (std::string(c.name) == "a folder in its place") {
            fs::create_directories(dir_ / "s.json.lock");
        } else {
            ASSERT_EQ(::mkfifo((dir_ / "s.json.lock").c_str(), 0600), 0);
        }
        LocalStore s(dir_, std::chrono::milliseconds(0));
        const auto r = s.update("s", "finali", oneMore);
        EXPECT_TRUE(r.flush.ok) << r.flush.error;
        EXPECT_EQ(r.value, 3);
        const auto problems = s.takeProblems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_TRUE(problems[0].message.starts_with(c.told)) << problems[0].message;
        EXPECT_EQ(LocalStore(dir_).get("s", "finali"), 3);
        if (holder >= 0) ::close(holder);
    }
}

}  // namespace
