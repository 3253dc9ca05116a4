#pragma once
// A virtual X server of a test's own. The server picks a free display number
// itself (-displayfd) and writes it once it accepts connections, so tests that
// run side by side, in this suite or in another checkout's, never race for
// one; a server that cannot start is a reason to skip, not a failed run.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sdltest {

class VirtualDisplay {
public:
    // `screen` as Xvfb takes it ("1280x720x24"); the server's messages go to `log`.
    VirtualDisplay(const std::string& screen, const std::filesystem::path& log) {
        int fds[2];
        if (::pipe(fds) != 0) {
            problem_ = "no pipe for Xvfb";
            return;
        }
        ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const int rc = ::posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            pid_ = -1;
            ::close(fds[0]);
            problem_ = "Xvfb cannot be started (scripts/install-deps.sh installs it)";
            return;
        }
        // The number comes as one line once the server is ready.
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{fds[0], POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            char c;
            if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        ::close(fds[0]);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
            problem_ = "Xvfb did not start: " + lastWords(log);
            stop();
            return;
        }
        display_ = ":" + number;
    }
    ~VirtualDisplay() { stop(); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when the server did not start (then problem() says why).
    const std::string& display() const { return display_; }
    const std::string& problem() const { return problem_; }

private:
    // The server ends with its reason, after its usage text if it printed one.
    static std::string lastWords(const std::filesystem::path& log) {
        std::ifstream in(log);
        std::string line, last = "it said nothing";
        while (std::getline(in, line))
            if (line.find_first_not_of(" \t") != std::string::npos && line != "(EE) ") last = line;
        return last;
    }

    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    pid_t pid_ = -1;
    std::string display_;
    std::string problem_;
};

}  // namespace sdltest
