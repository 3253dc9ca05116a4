// A store written by a process that is killed at a random moment reads back, in
// the next process, as what was last written whole or as what was being written:
// never damaged, never empty, and with no temp file left once it is opened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "runtime/store.h"

namespace {

namespace fs = std::filesystem;
using rt::LocalStore;

constexpr const char* kStore = "Finali_scene";
constexpr int kFiller = 300;  // other keys, so that a torn file would show

bool hasTempFile(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp-") != std::string::npos) return true;
    return false;
}

// Writes old + 1, old + 2, ... until killed, each value written at once, and
// tells the parent each value that was written whole.
[[noreturn]] void writeUntilKilled(const fs::path& dir, double old, int ack) {
    LocalStore w(dir);
    for (double v = old + 1; v < old + 100000; ++v) {
        w.set(kStore, "finali", v);
        if (!w.flush(kStore).ok) ::_exit(2);
        const auto n = static_cast<std::int64_t>(v);
        if (::write(ack, &n, sizeof n) != sizeof n) ::_exit(3);
    }
    ::_exit(0);
}

TEST(LocalStoreCrash, AWriterKilledAtRandomLeavesTheOldOrTheNewValueAndNoTempFileAfterTheNextOpen) {
    std::string tmpl = (fs::temp_directory_path() / "storecrash-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    {
        LocalStore seed(dir);
        seed.set(kStore, "finali", 0);
        for (int k = 0; k < kFiller; ++k) seed.set(kStore, "filler_" + std::to_string(k), k + 0.5);
        ASSERT_TRUE(seed.flush(kStore).ok);
    }

    std::mt19937 random(20240519);
    std::uniform_int_distribution<int> delayUs(0, 6000);
    double old = 0;
    int killedMidWrite = 0;
    // A few hundred kills, and more where the machine's timing lets too few of
    // them land inside a write: how many do depends on the disk, not the store.
    constexpr int kRounds = 300, kMaxRounds = 3000, kMidWrites = 10;
    for (int round = 0; round < kMaxRounds && (round < kRounds || killedMidWrite <= kMidWrites); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            writeUntilKilled(dir, old, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // The last value the writer said it had written whole. The kill waits for
        // the first, so that it lands among the writes and not while a slow
        // machine is still starting the writer.
        double acked = old;
        std::int64_t n = 0;
        if (::read(pipeFds[0], &n, sizeof n) == sizeof n) acked = static_cast<double>(n);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

        while (::read(pipeFds[0], &n, sizeof n) == sizeof n) acked = static_cast<double>(n);
        ::close(pipeFds[0]);

        if (hasTempFile(dir)) ++killedMidWrite;
        LocalStore r(dir);
        const auto got = r.get(kStore, "finali");
        ASSERT_TRUE(got.has_value());
        EXPECT_TRUE(*got == acked || *got == acked + 1) << "read " << *got << ", last written whole " << acked;
        EXPECT_TRUE(r.takeProblems().empty());
        EXPECT_EQ(r.get(kStore, "filler_" + std::to_string(kFiller - 1)), kFiller - 0.5);
        EXPECT_FALSE(hasTempFile(dir));
        if (::testing::Test::HasFailure()) break;
        old = *got;
    }
    // The kills must have caught writes under way, or the test proves nothing.
    EXPECT_GT(killedMidWrite, kMidWrites);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
