/*
 * Starts a program with one end of a socket pair as its fd 3, exchanges lines with it without
 * blocking, and sees ended children reaped. A HelperProcess owns only the socket: its first
 * failure closes the descriptor and keeps the reason, after which sending fails and receiving
 * gives only what was already read. The process itself outlives that object, so its pid has to be
 * handed to Children, whose reap() must be called again and again for deadlines to take effect.
 */
#include "platform/sdl/helper_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace sdl {

namespace {

// The child's end of the socket, where it looks for it.
constexpr int kChildFd = 3;

}  // namespace

// --- Children

Children::~Children() {
    // The book is closing: those asked to end get the rest of their time. Those
    // that end by themselves are left be (an opener may be running the browser).
    std::erase_if(children_, [](const Child& c) { return !c.killAt; });
    while (reap() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Without a killAt, reap() collects this child once it has exited but sends it no signal, and the
// destructor does not wait for it.
void Children::adopt(pid_t pid) { children_.push_back({pid, std::nullopt}); }

void Children::end(pid_t pid, std::chrono::milliseconds grace) {
    // A helper that failed to start has pid -1, and kill() with zero or a negative number would
    // signal whole groups of processes.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    children_.push_back({pid, Clock::now() + grace});
}

std::size_t Children::reap() {
    const Clock::time_point now = Clock::now();
    std::erase_if(children_, [&](const Child& c) {
        int status = 0;
        const pid_t r = ::waitpid(c.pid, &status, WNOHANG);
        // waitpid gives 0 while the child still runs; ECHILD means there is no such child left to
        // wait for, so the entry would otherwise stay for good.
        if (r == c.pid || (r < 0 && errno == ECHILD)) return true;
        // The wait after SIGKILL may block, but the signal cannot be caught or ignored, so it is
        // normally short.
        if (c.killAt && now >= *c.killAt) {
            ::kill(c.pid, SIGKILL);
            ::waitpid(c.pid, &status, 0);
            return true;
        }
        return false;
    });
    return children_.size();
}

// --- HelperProcess

HelperProcess::HelperProcess(const std::string& program, const std::vector<std::string>& args) {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        error_ = std::string("no socket pair: ") + std::strerror(errno);
        return;
    }
    // Above the child's fd 3, so that handing it over is always a real copy (which
    // clears close-on-exec), never a no-op that would leave it closed in the child.
    const int childEnd = ::fcntl(pair[1], F_DUPFD_CLOEXEC, 10);
    ::close(pair[1]);
    if (childEnd < 0) {
        ::close(pair[0]);
        error_ = std::string("no descriptor for the child: ") + std::strerror(errno);
        return;
    }
    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
    // These pointers go into the strings of `words`, which must not change or go away before the
    // spawn.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, childEnd, kChildFd);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    const int rc = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(childEnd);
    // posix_spawn returns the error number itself instead of setting errno.
    if (rc != 0) {
        pid_ = -1;
        ::close(pair[0]);
        error_ = "cannot start " + program + ": " + std::strerror(rc);
        return;
    }
    // Only this end becomes non-blocking; the child's end is a separate socket and keeps its
    // blocking mode.
    fd_ = pair[0];
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

HelperProcess::~HelperProcess() {
    if (fd_ >= 0) ::close(fd_);
}

// Does nothing once the socket is closed, so the first reason is the one error() keeps.
void HelperProcess::breakOff(std::string why) {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    error_ = std::move(why);
}

bool HelperProcess::send(const std::string& line) {
    if (fd_ < 0) return false;
    // MSG_NOSIGNAL turns a write to a vanished child into an error instead of a SIGPIPE that would
    // end the player. A partial write also breaks off, since the child would be left with a cut
    // line.
    const ssize_t n = ::send(fd_, line.data(), line.size(), MSG_NOSIGNAL);
    if (n == ssize_t(line.size())) return true;
    breakOff(n < 0 && errno != EAGAIN ? std::string("it cannot be written to: ") + std::strerror(errno)
                                      : "it stopped reading");
    return false;
}

std::vector<std::string> HelperProcess::receive() {
    std::vector<std::string> lines;
    while (fd_ >= 0) {
        char buffer[4096];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (n <= 0) {
            // What it said before it went still counts.
            while (std::optional<std::string> line = reader_.next()) lines.push_back(std::move(*line));
            breakOff(n == 0 ? "it ended" : std::string("it cannot be read: ") + std::strerror(errno));
            return lines;
        }
        reader_.feed(std::string_view(buffer, std::size_t(n)));
    }
    while (std::optional<std::string> line = reader_.next()) lines.push_back(std::move(*line));
    // Checked after the complete lines are taken out, so those that came before the overlong one
    // are still returned.
    if (reader_.overflowed()) breakOff("it sent a line too long to read");
    return lines;
}

}  // namespace sdl
