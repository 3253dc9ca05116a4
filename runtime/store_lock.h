#pragma once
// An advisory lock that players sharing a store folder take around a store's
// read-move-write, so that two of them never both move a value on from the same
// reading: flock() on a lock file beside the store's file ("<file>.lock"). The
// lock file is created on first use and left in place; removing it would let a
// second player lock a fresh file while a first still held the old one. The
// system lets go of the lock when its holder ends, so a killed player never
// leaves it held.
//
// A lock file that cannot be made because its folder takes no new file is no
// problem of the lock's: the write that follows fails in that folder too and says
// why. A file system without locks (the browser's) is none either: there the lock
// simply does nothing.
#include <chrono>
#include <filesystem>
#include <string>

namespace rt {

class StoreLock {
public:
    // Waits at most `wait` for another holder to let go, then goes on without it.
    StoreLock(const std::filesystem::path& lockFile, std::chrono::milliseconds wait);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    bool held() const { return held_; }
    // Why the lock is not held when that is worth telling (another program held it too
    // long; the lock file is not one we can use), else empty.
    const std::string& problem() const { return problem_; }

private:
    int fd_ = -1;
    bool held_ = false;
    std::string problem_;
};

}  // namespace rt
