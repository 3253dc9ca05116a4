#pragma once
// Folders watched for authors' edits with inotify, so that the player can
// reload what changed. Editors save in several steps (a temporary file, a
// rename, a backup), so a change counts once the folders have been quiet for
// kSettle after the last event; only files of the kinds the book reads
// (.json, .svg, .png, .wav) count, not an editor's swap or backup files.
// Folders made inside a watched one are watched too. The descriptor never
// blocks: poll() reads what is there and returns at once.
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sdl {

class FileWatch {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kSettle{250};

    // Watches each folder and those under it; one that does not exist is left out.
    explicit FileWatch(const std::vector<std::filesystem::path>& folders);
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // False when inotify is not to be had (then nothing is ever seen to change).
    bool ok() const { return fd_ >= 0; }
    // Reads the events that came; true once files changed and then nothing
    // more for kSettle before `now` (once for each such change).
    bool changed(Clock::time_point now = Clock::now());

private:
    void watch(const std::filesystem::path& folder);

    int fd_ = -1;
    std::map<int, std::filesystem::path> folders_;  // watch descriptor -> folder
    std::optional<Clock::time_point> lastEvent_;
};

}  // namespace sdl
