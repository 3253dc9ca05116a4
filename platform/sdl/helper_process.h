#pragma once
// Programs the player starts and must not wait on: started directly (no shell
// sees their arguments), read and written without blocking, and ended in steps
// (the socket closed, then SIGTERM, then SIGKILL) so that closing the book
// closes them too.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/webkit/protocol.h"

namespace sdl {

// Children started and not yet reaped. Each is asked to end by a deadline and
// killed after it.
class Children {
public:
    using Clock = std::chrono::steady_clock;
    Children() = default;
    ~Children();  // waits for those being ended, killing any that linger
    Children(const Children&) = delete;
    Children& operator=(const Children&) = delete;

    // A child that ends by itself (the device's browser opener).
    void adopt(pid_t pid);
    // A child to end: SIGTERM now, SIGKILL at `grace`'s end.
    void end(pid_t pid, std::chrono::milliseconds grace);
    // Reaps those that ended, kills those past their time; how many are left.
    std::size_t reap();

private:
    struct Child {
        pid_t pid;
        std::optional<Clock::time_point> killAt;
    };
    std::vector<Child> children_;
};

// A child speaking the lines of platform/webkit/protocol.h on its fd 3.
class HelperProcess {
public:
    // Starts `program` with `args` (after the program's own name). Its standard
    // output goes to standard error, so that nothing it prints can pass for the
    // player's own output (a trace on standard output).
    HelperProcess(const std::string& program, const std::vector<std::string>& args);
    ~HelperProcess();  // closes the socket; the process is the caller's to end
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // False when it could not be started (error() says why) or has broken off.
    bool ok() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }
    pid_t pid() const { return pid_; }

    // Queues a whole line; false when the child takes nothing more (then it has
    // broken off). Never blocks: lines are tiny, and a child that lets the
    // socket fill up has stopped reading.
    bool send(const std::string& line);
    // The lines that have arrived. After its end (the child closed its side, or
    // sent what no line can be), ok() turns false and error() says which.
    std::vector<std::string> receive();

private:
    void breakOff(std::string why);

    int fd_ = -1;
    pid_t pid_ = -1;
    std::string error_;
    webproto::LineReader reader_;
};

}  // namespace sdl
