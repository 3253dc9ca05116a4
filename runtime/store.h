#pragma once
// Named local key-value stores the book keeps between launches (progress, choices
// made). Values are numbers. Changes stay in memory until the book flushes the store;
// each store is one JSON file in a directory:
//
//     {"version": 1, "values": {"finali": 1, "pages_seen": 12}}
//
// Reading is forgiving, because a file can be cut short by a crash or edited by hand:
//  - A file that is missing, unreadable, larger than 1 MiB, not JSON (empty, truncated,
//    garbage, a number out of double range), nested deeper than a few levels, not an
//    object, of another version, or without a "values" object reads as an EMPTY store.
//  - Inside an otherwise good file, a value that is not a finite number (a string,
//    bool, null, object, array) makes just THAT KEY absent; the other keys survive.
// Nothing read from disk ever throws out of this class.
//
// Writing is atomic: a temp file in the same directory is written, synced and renamed
// over the old one, so a crash leaves either the old file or the new one. Temp files
// are named "<file>.json.tmp-XXXXXX" and are never read as stores.
//
// Store names map to file names that cannot leave the directory and cannot collide
// on a case-insensitive or normalising file system: '[a-z0-9_-]' stays as is, an
// upper-case letter becomes '^' and the letter in lower case, any other byte becomes
// '%' and two lower-case hex digits. "Finali_scene" -> "^finali_scene.json",
// "../x" -> "%2e%2e%2fx.json". A name too long for the file system fails to flush
// (with the system's message) and reads as empty.
//
// POSIX file APIs; single-threaded use.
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

class LocalStore {
public:
    // `dir` need not exist yet; it is created on the first flush.
    explicit LocalStore(std::filesystem::path dir);

    // Loads the store's file on first use of that store.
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
    };

    // Writes the store if anything was set since its last successful flush; otherwise
    // does nothing and returns ok with nothing written. On failure the values stay in
    // memory, still pending, so a later flush retries them.
    FlushResult flush(std::string_view store);

    // Flushes every store with pending changes, ignoring failures (for app exit,
    // when there is no one left to tell).
    void flushAll();

    // The file name (without directory) that holds `store`.
    static std::string fileNameFor(std::string_view store);

    const std::filesystem::path& directory() const { return dir_; }

private:
    struct Store {
        std::map<std::string, double, std::less<>> values;
        std::set<std::string, std::less<>> pending;  // set since the last good flush
    };

    Store& load(std::string_view store);

    std::filesystem::path dir_;
    std::map<std::string, Store, std::less<>> stores_;
};

}  // namespace rt
