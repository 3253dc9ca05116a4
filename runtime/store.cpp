#include "runtime/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "runtime/store_lock.h"

namespace rt {

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using Values = std::map<std::string, double, std::less<>>;

constexpr int kFormatVersion = 1;
// Our files are tiny; anything bigger is not ours and not worth the memory.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
// The format needs depth 2. A little slack lets a shallow wrong-typed value cost only
// its key; anything deeper is rejected before a tree is built, because copying,
// comparing or printing a deeply nested json value recurses once per level.
constexpr int kMaxDepth = 8;

// SAX pass that only watches nesting depth; stops the parse as soon as it is exceeded.
class DepthGuard final : public nlohmann::json_sax<json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return ++depth_ <= kMaxDepth; }
    bool key(string_t&) override { return true; }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override { return ++depth_ <= kMaxDepth; }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    int depth_ = 0;
};

std::string systemMessage(int err) { return std::generic_category().message(err); }

bool withinDepth(std::string_view text) {
    DepthGuard guard;
    return json::sax_parse(text, &guard);
}

// What reading a store's file came to: the values kept, and what was wrong, if anything.
struct Read {
    Values values;
    std::string problem;  // empty when the file was fine or missing
};

// The same for a store's file, with which file it was.
struct FileRead {
    Read read;
    std::optional<StoreFileStamp> stamp;  // none when there was no file
    bool keepAside = false;               // a regular file that was not taken in whole
};

StoreFileStamp stampOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::int64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// The file a store's path names now, through any link.
std::optional<StoreFileStamp> stampAt(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    return stampOf(st);
}

// Reads at most `limit` + 1 bytes of an open file.
std::optional<std::string> readAll(int fd, std::uintmax_t limit) {
    std::string text;
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) return text;
        text.append(buf, static_cast<std::size_t>(n));
        if (text.size() > limit) return text;
    }
}

// A file that no longer parses as a whole: our writer puts each value on a line of
// its own inside "values", so every such line that still reads whole is kept.
Values salvage(const std::string& text, bool& sawValues) {
    Values out;
    sawValues = false;
    std::size_t at = 0;
    while (at < text.size()) {
        // A line cut short may still read as a number, the wrong one ("12.5" cut to "12").
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) break;
        std::string_view line(text.data() + at, end - at);
        at = end + 1;
        if (!sawValues) {
            sawValues = line == R"(  "values": {)";
            continue;
        }
        if (line == "  }" || line == "  },") break;
        if (!line.starts_with(R"(    ")")) continue;
        if (line.ends_with(',')) line.remove_suffix(1);
        const std::string one = "{" + std::string(line) + "}";
        if (!withinDepth(one)) continue;
        const json entry = json::parse(one, nullptr, /*allow_exceptions=*/false);
        if (!entry.is_object() || entry.size() != 1 || !entry.begin()->is_number()) continue;
        const double v = entry.begin()->get<double>();
        if (std::isfinite(v)) out.insert_or_assign(entry.begin().key(), v);
    }
    return out;
}

Read parseStore(const std::string& text) {
    if (!withinDepth(text)) {
        bool ours = false;
        Read r{salvage(text, ours), {}};
        if (!ours)
            r.problem = "is damaged or not a store; it reads as empty";
        else
            r.problem = "is damaged; " + std::to_string(r.values.size()) +
                        (r.values.size() == 1 ? " value" : " values") + " kept, the rest read as absent";
        return r;
    }
    const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    const char* notOurs = "is not a store of this version; it reads as empty";
    if (!doc.is_object()) return {{}, notOurs};
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || *version != kFormatVersion) return {{}, notOurs};
    const auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) return {{}, notOurs};

    Read r;
    std::string bad;
    for (const auto& [key, value] : values->items()) {
        const double v = value.is_number() ? value.get<double>() : NAN;
        if (std::isfinite(v)) {
            r.values.emplace(key, v);
        } else {
            if (!bad.empty()) bad += ", ";
            bad += "'" + key + "'";
        }
    }
    if (!bad.empty()) r.problem = "has values that are not numbers (" + bad + "); they read as absent";
    return r;
}

// Never opens what is not a regular file: a FIFO would block the book, a device
// might do anything when opened.
Read readStoreFileOnce(const fs::path& file, std::optional<StoreFileStamp>& stamp, bool& regularFile) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return {{}, "cannot be read (" + systemMessage(errno) + "); it reads as empty"};
    }
    stamp = stampOf(st);
    const char* notFile = "is not a regular file; it reads as empty";
    if (!S_ISREG(st.st_mode)) return {{}, notFile};
    regularFile = true;
    const char* tooBig = "is larger than 1 MiB; it reads as empty";
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) return {{}, tooBig};
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {{}, "cannot be read (" + systemMessage(errno) + "); it reads as empty"};
    struct stat opened {};
    std::optional<std::string> text;
    const bool regular = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);  // swapped since the stat
    if (regular) text = readAll(fd, kMaxFileBytes);
    const int err = errno;
    ::close(fd);
    if (!regular) {
        regularFile = false;
        return {{}, notFile};
    }
    stamp = stampOf(opened);
    if (!text) return {{}, "cannot be read (" + systemMessage(err) + "); it reads as empty"};
    if (text->size() > kMaxFileBytes) return {{}, tooBig};
    return parseStore(*text);
}

FileRead readStoreFile(const fs::path& file) {
    FileRead r;
    bool regular = false;
    try {
        r.read = readStoreFileOnce(file, r.stamp, regular);
    } catch (...) {
        // Out of memory or a library surprise: a store we cannot read is an empty store.
        r.read = {{}, "cannot be read; it reads as empty"};
    }
    r.keepAside = regular && !r.read.problem.empty();
    return r;
}

// Where a write of `file` goes: through a symbolic link to the file it names, so that
// a store kept elsewhere and linked into the folder moves on and the link stays. A
// link that ends at anything but a regular file or a name not yet taken (a device,
// a FIFO, a loop) is not followed: the write replaces the link, as any other entry.
fs::path writeTarget(const fs::path& file) {
    fs::path at = file;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0) return errno == ENOENT ? at : file;
        if (!S_ISLNK(st.st_mode)) return S_ISREG(st.st_mode) ? at : file;
        std::error_code ec;
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) return file;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return file;
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    return file.parent_path() / (file.filename().string() + std::string(suffix));
}

// rename() that fails with EEXIST rather than replace what is at `to`.
int renameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
    // A file system that cannot refuse (the browser's has no such rename): look first.
    // The caller holds the store's lock, so no player takes the name in between.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    if (errno != ENOENT) return -1;
    return ::rename(from.c_str(), to.c_str());
}

// Moves `file`, unchanged, to the first free "<file>.unreadable-N" beside it; sets
// `keptAs` to that name. Returns an error message, or nothing on success.
std::optional<std::string> keepAside(const fs::path& file, std::string& keptAs) {
    constexpr int kMaxKept = 10000;
    for (int n = 1; n <= kMaxKept; ++n) {
        const fs::path aside = withSuffix(file, ".unreadable-" + std::to_string(n));
        if (renameNoReplace(file, aside) == 0) {
            keptAs = aside.filename().string();
            return std::nullopt;
        }
        if (errno != EEXIST) return "cannot keep " + file.string() + " aside: " + systemMessage(errno);
    }
    return "cannot keep " + file.string() + " aside: " + std::to_string(kMaxKept) + " files are kept aside already";
}

// Removes the temp files a write that was killed left beside `file`.
void removeLeftovers(const std::filesystem::path& dir, const std::string& file) {
    const std::string prefix = file + ".tmp-";
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix)) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

bool isValidUtf8(std::string_view s) {
    try {
        (void)json(std::string(s)).dump();  // the strict dumper rejects bad UTF-8
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes `contents` to `target` via a synced temp file beside it renamed into place;
// `written` becomes the stamp of the new file. Returns an error message, or nothing on
// success. `swept` tells that the temp file was gone when it was to be renamed.
std::optional<std::string> writeAtomicallyOnce(const fs::path& target, std::string_view contents,
                                               StoreFileStamp& written, bool& swept) {
    const fs::path dir = target.parent_path();
    std::string tempPath = withSuffix(target, ".tmp-XXXXXX").string();
    const int fd = ::mkstemp(tempPath.data());
    if (fd < 0) return "cannot create a temp file in " + dir.string() + ": " + systemMessage(errno);

    auto fail = [&](const std::string& what, int err) -> std::optional<std::string> {
        ::unlink(tempPath.c_str());
        return what + " " + target.string() + ": " + systemMessage(err);
    };
    if (!writeAll(fd, contents)) {
        const int err = errno;
        ::close(fd);
        return fail("cannot write", err);
    }
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return fail("cannot sync", err);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return fail("cannot stat", err);
    }
    written = stampOf(st);
    if (::close(fd) != 0) return fail("cannot close", errno);
    if (::rename(tempPath.c_str(), target.c_str()) != 0) {
        swept = errno == ENOENT;
        return fail("cannot replace", errno);
    }

    // Make the rename itself durable. Best effort: the new file is already in place, and
    // some file systems refuse to sync a directory, which must not fail every flush.
    const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return std::nullopt;
}

// A player that opens the store sweeps the temp files it finds beside it, which may
// be another player's write under way: that write starts again with a new temp file.
std::optional<std::string> writeAtomically(const fs::path& target, std::string_view contents,
                                           StoreFileStamp& written) {
    constexpr int kAttempts = 5;
    std::optional<std::string> error;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        bool swept = false;
        error = writeAtomicallyOnce(target, contents, written, swept);
        if (!error || !swept) break;
    }
    return error;
}

// The problem line for what reading a store's file came to, or empty.
std::string problemLine(const std::string& file, const FileRead& read) {
    if (read.read.problem.empty()) return {};
    std::string line = file + " " + read.read.problem;
    if (read.keepAside) line += "; the file is kept aside, unchanged, when the store is next written";
    return line;
}

}  // namespace

LocalStore::LocalStore(std::filesystem::path dir, std::chrono::milliseconds lockWait)
    : dir_(std::move(dir)), lockWait_(lockWait) {}

std::string LocalStore::fileNameFor(std::string_view store) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name;
    for (const char ch : store) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-') {
            name += ch;
        } else if (c >= 'A' && c <= 'Z') {
            name += '^';
            name += static_cast<char>(c - 'A' + 'a');
        } else {
            name += '%';
            name += kHex[c >> 4];
            name += kHex[c & 0xF];
        }
    }
    return name + ".json";
}

LocalStore::Store& LocalStore::load(std::string_view store) {
    auto it = stores_.find(store);
    if (it == stores_.end()) {
        const std::string file = fileNameFor(store);
        removeLeftovers(dir_, file);
        const fs::path target = writeTarget(dir_ / file);
        if (target != dir_ / file) removeLeftovers(target.parent_path(), target.filename().string());
        FileRead read = readStoreFile(dir_ / file);
        if (std::string line = problemLine(file, read); !line.empty())
            problems_.push_back({std::string(store), std::move(line)});
        it = stores_.emplace(std::string(store), Store{std::move(read.read.values), {}, read.stamp, read.keepAside})
                 .first;
    }
    return it->second;
}

void LocalStore::reread(std::string_view store, Store& s) {
    const std::string file = fileNameFor(store);
    if (stampAt(dir_ / file) == s.seen) return;
    FileRead read = readStoreFile(dir_ / file);
    if (std::string line = problemLine(file, read); !line.empty())
        problems_.push_back({std::string(store), std::move(line)});
    // What was set here and not yet written stays over what the file holds now.
    for (const auto& key : s.pending) read.read.values.insert_or_assign(key, s.values.at(key));
    s.values = std::move(read.read.values);
    s.seen = read.stamp;
    s.keepAside = read.keepAside;
}

void LocalStore::open(std::string_view store) { (void)load(store); }

std::vector<LocalStore::Problem> LocalStore::takeProblems() { return std::exchange(problems_, {}); }

std::optional<double> LocalStore::get(std::string_view store, std::string_view key) {
    const Store& s = load(store);
    const auto it = s.values.find(key);
    if (it == s.values.end()) return std::nullopt;
    return it->second;
}

void LocalStore::set(std::string_view store, std::string_view key, double value) {
    if (!std::isfinite(value) || !isValidUtf8(key)) return;
    Store& s = load(store);
    s.values.insert_or_assign(std::string(key), value);
    s.pending.emplace(key);
}

LocalStore::FlushResult LocalStore::write(std::string_view store, Store& s, const fs::path& target) {
    auto failed = [&](const std::string& error) {
        return FlushResult{false, "store '" + std::string(store) + "': " + error, {}, {}};
    };
    std::string contents;
    try {
        contents = json{{"version", kFormatVersion}, {"values", s.values}}.dump(2) + "\n";
    } catch (const json::exception& e) {
        return failed(e.what());
    }
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) return failed("cannot create directory " + dir_.string() + ": " + ec.message());

    FlushResult result;
    // Only the very file that could not be used: one another player has written since
    // is a good one.
    if (s.keepAside && stampAt(target) == s.seen) {
        if (auto error = keepAside(target, result.keptAside)) return failed(*error);
        s.seen.reset();  // no file there now, whether or not the write below succeeds
    }
    s.keepAside = false;
    StoreFileStamp written;
    if (auto error = writeAtomically(target, contents, written)) return failed(*error);
    s.seen = written;
    for (const auto& key : s.pending) result.written.emplace_back(key, s.values.at(key));
    s.pending.clear();
    return result;
}

LocalStore::FlushResult LocalStore::flush(std::string_view store) {
    Store& s = load(store);
    if (s.pending.empty()) return {};
    const fs::path target = writeTarget(dir_ / fileNameFor(store));
    if (!s.keepAside) return write(store, s, target);
    // Two players that both read the file they cannot use take turns setting it aside.
    std::error_code ec;
    fs::create_directories(dir_, ec);
    const StoreLock lock(withSuffix(target, ".lock"), lockWait_);
    if (!lock.problem().empty()) problems_.push_back({std::string(store), lock.problem()});
    return write(store, s, target);
}

LocalStore::UpdateResult LocalStore::update(std::string_view store, std::string_view key,
                                            const std::function<double(std::optional<double>)>& next) {
    Store& s = load(store);
    const fs::path target = writeTarget(dir_ / fileNameFor(store));
    std::error_code ec;
    fs::create_directories(dir_, ec);  // for the lock file; a folder that cannot be made fails the write
    const StoreLock lock(withSuffix(target, ".lock"), lockWait_);
    if (!lock.problem().empty()) problems_.push_back({std::string(store), lock.problem()});
    reread(store, s);
    UpdateResult result;
    const auto it = s.values.find(key);
    result.value = next(it == s.values.end() ? std::nullopt : std::optional<double>(it->second));
    set(store, key, result.value);
    if (!s.pending.empty()) result.flush = write(store, s, target);
    return result;
}

void LocalStore::flushAll() {
    for (const auto& [name, s] : stores_) {
        if (!s.pending.empty()) (void)flush(name);
    }
}

}  // namespace rt
