/*
 * Gathers inotify events from a tree of folders and turns each burst of them into a single true
 * from changed(). An inotify watch does not reach into subfolders, so every directory gets its
 * own, and folders_ leads from a watch descriptor back to the path. lastEvent_ carries a burst
 * over from call to call, so changed() has to be called regularly.
 */
#include "platform/sdl/file_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

namespace sdl {

namespace {

constexpr std::uint32_t kFileEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE;

bool readByTheBook(std::string_view name) {
    // The strict comparison refuses a file named just ".json"; "page.json~" fails on its ending.
    for (std::string_view ext : {".json", ".svg", ".png", ".wav"})
        if (name.size() > ext.size() && name.substr(name.size() - ext.size()) == ext) return true;
    return false;
}

}  // namespace

FileWatch::FileWatch(const std::vector<std::filesystem::path>& folders)
    : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0) return;
    for (const auto& f : folders) {
        std::error_code ec;
        if (!std::filesystem::is_directory(f, ec)) continue;
        watch(f);
        for (auto it = std::filesystem::recursive_directory_iterator(
                 f, std::filesystem::directory_options::skip_permission_denied, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec)) watch(it->path());
    }
}

FileWatch::~FileWatch() {
    if (fd_ >= 0) close(fd_);
}

void FileWatch::watch(const std::filesystem::path& folder) {
    const int wd = inotify_add_watch(fd_, folder.c_str(), kFileEvents | IN_ONLYDIR);
    // Adding a folder twice yields the same descriptor, so the entry is merely written again.
    if (wd >= 0) folders_[wd] = folder;
}

bool FileWatch::changed(Clock::time_point now) {
    if (fd_ < 0) return false;
    alignas(inotify_event) std::array<char, 8192> buffer;
    for (;;) {
        const ssize_t n = read(fd_, buffer.data(), buffer.size());
        if (n <= 0) break;  // EAGAIN: nothing more for now
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            // len includes the padding after the name, which keeps the next event aligned for the
            // cast.
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            const std::string_view name = e->len ? std::string_view(e->name) : std::string_view();
            if ((e->mask & IN_ISDIR) && (e->mask & (IN_CREATE | IN_MOVED_TO))) {
                // The event holds only the new folder's name, so its parent's path comes from the
                // map.
                if (const auto it = folders_.find(e->wd); it != folders_.end()) watch(it->second / std::string(name));
                lastEvent_ = now;
            } else if (e->mask & IN_Q_OVERFLOW) {
                lastEvent_ = now;  // events were lost: anything may have changed
            } else if (readByTheBook(name)) {
                lastEvent_ = now;
            }
        }
    }
    // With events read at 0 and 200 ms, a call at 400 returns false and one at 450 returns true.
    if (!lastEvent_ || now - *lastEvent_ < kSettle) return false;
    lastEvent_.reset();
    return true;
}

}  // namespace sdl
