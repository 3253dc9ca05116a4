#include "runtime/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

namespace rt {

namespace {

std::string systemMessage(int err) { return std::generic_category().message(err); }

// The folder cannot take the lock file, so it cannot take the store's temp file
// either: the write says so.
bool folderRefusesNewFiles(int err) {
    return err == ENOENT || err == ENOTDIR || err == EACCES || err == EPERM || err == EROFS || err == ENOSPC ||
           err == EDQUOT || err == ENAMETOOLONG;
}

bool noLocksHere(int err) { return err == ENOLCK || err == ENOSYS || err == EOPNOTSUPP || err == EINVAL; }

}  // namespace

StoreLock::StoreLock(const std::filesystem::path& lockFile, std::chrono::milliseconds wait) {
    const std::string name = lockFile.filename().string();
    // Never opens what someone put in its place: a device might do anything when opened.
    struct stat before {};
    if (::lstat(lockFile.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
        problem_ = name + " is not a regular file; the store is written without it";
        return;
    }
    // Nor follows a link or blocks on a FIFO that takes its place in between.
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd_ < 0) {
        const int err = errno;
        if (!folderRefusesNewFiles(err))
            problem_ = name + " cannot be used (" + systemMessage(err) + "); the store is written without it";
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        problem_ = name + " is not a regular file; the store is written without it";
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        const int err = errno;
        if (err == EINTR) continue;
        if (err != EWOULDBLOCK) {
            if (!noLocksHere(err))
                problem_ = name + " cannot be locked (" + systemMessage(err) + "); the store is written without it";
            return;
        }
        // A player holds it for a few milliseconds; one that holds it longer is stuck
        // or is not a player, and the book must not freeze for it.
        if (std::chrono::steady_clock::now() >= deadline) {
            problem_ = name + " was held by another program for too long; the store is written without it";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

StoreLock::~StoreLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
}

}  // namespace rt
