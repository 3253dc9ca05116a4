#pragma once
// Named local key-value stores the book keeps between launches (progress, choices
// made). Values are numbers. Each store is one JSON file in a directory, written
// with one value per line:
//
//     {
//       "values": {
//         "finali": 1.0,
//         "pages_seen": 12.0
//       },
//       "version": 1
//     }
//
// Nothing a family has saved may be lost to a crash, a full disk, a damaged file or
// a second player:
//  - Writing is atomic: a temp file in the same directory is written, synced and
//    renamed over the old one, so a write that is killed leaves either the old file
//    or the new one. Temp files are named "<file>.json.tmp-XXXXXX", are never read
//    as stores, and those a killed write left behind are removed when their store
//    is next opened (a live write of another player's whose temp file that removes
//    starts again with a new one).
//  - A store whose file is missing reads as empty. A path that is not a regular file
//    (a folder, a FIFO, a device) is never opened for reading, so it cannot block
//    the book: it reads as empty. So does a file that cannot be read, that is larger
//    than 1 MiB, or that is not one of ours (not JSON at all, another version, no
//    "values" object, nested deeper than a few levels).
//  - A damaged file costs only what is damaged: inside a good file, a value that is
//    not a finite number makes just THAT KEY absent; in a file that no longer parses
//    (cut short, a line garbled) every value line that still reads whole is kept.
//  - A regular file that could not be taken in whole (any of the above) is never
//    overwritten: the next write first renames it, unchanged, to the first free
//    "<file>.json.unreadable-N" beside it (N from 1; a name taken is never reused).
//    Those files are never read as stores nor swept as temp files.
//  - A store file that is a symbolic link to a regular file (or to a name not yet
//    taken) is read and written through it: the temp file goes beside the link's
//    target and is renamed over it, and the link stays. A link to anything else (a
//    device, a FIFO, a loop) is not followed when writing: the write replaces the link.
//  - Players sharing a folder: update() is a read-move-write under an advisory lock
//    (flock on "<file>.json.lock" beside the file written, runtime/store_lock.h)
//    that reads the file again when anyone has written it since it was last read,
//    so two players never move a value on from the same reading. flush() writes what
//    this store holds, without the lock (but for setting a file aside): there the
//    last writer wins.
//  - Every such failure is one problem, collected for takeProblems() (a stage
//    reports them); the store goes on with what it could keep.
// Nothing read from disk ever throws out of this class.
//
// Store names map to file names that cannot leave the directory and cannot collide
// on a case-insensitive or normalising file system: '[a-z0-9_-]' stays as is, an
// upper-case letter becomes '^' and the letter in lower case, any other byte becomes
// '%' and two lower-case hex digits. "Finali_scene" -> "^finali_scene.json",
// "../x" -> "%2e%2e%2fx.json". A name too long for the file system fails to flush
// (with the system's message) and reads as empty.
//
// POSIX file APIs; single-threaded use within a process.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

// What a store last saw of its file: which file it is and when it last changed.
// Every write renames a new file into place, so a write by anyone changes it.
struct StoreFileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t changedNs = 0;
    bool operator==(const StoreFileStamp&) const = default;
};

class LocalStore {
public:
    // `dir` need not exist yet; it is created on the first flush. `lockWait` bounds how
    // long update() waits for another player's lock before it goes on without it.
    explicit LocalStore(std::filesystem::path dir, std::chrono::milliseconds lockWait = std::chrono::seconds(2));

    // Reads the store's file, once: the first use of a store opens it.
    void open(std::string_view store);
    std::optional<double> get(std::string_view store, std::string_view key);

    // In memory until flush(). Ignored for NaN or infinite values, and for keys that
    // are not valid UTF-8 (JSON could not hold them).
    void set(std::string_view store, std::string_view key, double value);

    struct FlushResult {
        bool ok = true;
        std::string error;  // set when !ok
        // The keys set since the store's last successful flush, in key order, with the
        // values written (for the trace line "store write STORE KEY=VALUE"). The file
        // itself always receives the whole store.
        std::vector<std::pair<std::string, double>> written;
        // The name (without directory) a file the store could not use was kept aside
        // under by this write, if it kept one aside.
        std::string keptAside;
    };

    // Writes the store if anything was set since its last successful flush; otherwise
    // does nothing and returns ok with nothing written. On failure the values stay in
    // memory, still pending, so a later flush retries them.
    FlushResult flush(std::string_view store);

    // A read-move-write of one value, under the store's lock: reads the file again if
    // anyone has written it since this store last read or wrote it (the values set here
    // and not yet written stay over what it holds), gives `key`'s value to `next` (none
    // when absent), sets what `next` returns and writes the store at once.
    struct UpdateResult {
        double value = 0;  // what `next` returned
        FlushResult flush;
    };
    UpdateResult update(std::string_view store, std::string_view key,
                        const std::function<double(std::optional<double>)>& next);

    // Flushes every store with pending changes, ignoring failures (for app exit,
    // when there is no one left to tell).
    void flushAll();

    // What went wrong opening stores since the last call, oldest first: the store
    // and one line ("^finali_scene.json is not a regular file; it reads as empty").
    struct Problem {
        std::string store;
        std::string message;
    };
    std::vector<Problem> takeProblems();

    // The file name (without directory) that holds `store`.
    static std::string fileNameFor(std::string_view store);

    const std::filesystem::path& directory() const { return dir_; }

private:
    struct Store {
        std::map<std::string, double, std::less<>> values;
        std::set<std::string, std::less<>> pending;  // set since the last good flush
        std::optional<StoreFileStamp> seen;          // the file last read or written; none if missing
        bool keepAside = false;                      // that file could not be taken in whole
    };

    Store& load(std::string_view store);
    // Takes in the file again if it is no longer the one `s` last saw.
    void reread(std::string_view store, Store& s);
    // Writes `s` to `target`, first keeping aside the file it could not use.
    FlushResult write(std::string_view store, Store& s, const std::filesystem::path& target);

    std::filesystem::path dir_;
    std::chrono::milliseconds lockWait_;
    std::map<std::string, Store, std::less<>> stores_;
    std::vector<Problem> problems_;
};

}  // namespace rt
