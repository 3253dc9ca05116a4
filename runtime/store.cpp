#include "runtime/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

namespace rt {

namespace {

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
Read readStoreFile(const std::filesystem::path& file) {
    try {
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0) {
            if (errno == ENOENT || errno == ENOTDIR) return {};
            return {{}, "cannot be read (" + systemMessage(errno) + "); it reads as empty"};
        }
        const char* notFile = "is not a regular file; it reads as empty";
        if (!S_ISREG(st.st_mode)) return {{}, notFile};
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
        if (!regular) return {{}, notFile};
        if (!text) return {{}, "cannot be read (" + systemMessage(err) + "); it reads as empty"};
        if (text->size() > kMaxFileBytes) return {{}, tooBig};
        return parseStore(*text);
    } catch (...) {
        // Out of memory or a library surprise: a store we cannot read is an empty store.
        return {{}, "cannot be read; it reads as empty"};
    }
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

// Writes `contents` to dir/name via a synced temp file renamed into place.
// Returns an error message, or nothing on success.
std::optional<std::string> writeAtomically(const std::filesystem::path& dir, const std::string& name,
                                           std::string_view contents) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return "cannot create directory " + dir.string() + ": " + ec.message();

    const std::filesystem::path target = dir / name;
    std::string tempPath = (dir / (name + ".tmp-XXXXXX")).string();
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
    if (::close(fd) != 0) return fail("cannot close", errno);
    if (::rename(tempPath.c_str(), target.c_str()) != 0) return fail("cannot replace", errno);

    // Make the rename itself durable. Best effort: the new file is already in place, and
    // some file systems refuse to sync a directory, which must not fail every flush.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return std::nullopt;
}

}  // namespace

LocalStore::LocalStore(std::filesystem::path dir) : dir_(std::move(dir)) {}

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
        Read read = readStoreFile(dir_ / file);
        if (!read.problem.empty()) problems_.push_back({std::string(store), file + " " + read.problem});
        it = stores_.emplace(std::string(store), Store{std::move(read.values), {}}).first;
    }
    return it->second;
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

LocalStore::FlushResult LocalStore::flush(std::string_view store) {
    Store& s = load(store);
    FlushResult result;
    if (s.pending.empty()) return result;

    std::string contents;
    try {
        contents = json{{"version", kFormatVersion}, {"values", s.values}}.dump(2) + "\n";
    } catch (const json::exception& e) {
        return {false, "store '" + std::string(store) + "': " + e.what(), {}};
    }
    if (auto error = writeAtomically(dir_, fileNameFor(store), contents)) {
        return {false, "store '" + std::string(store) + "': " + *error, {}};
    }
    for (const auto& key : s.pending) result.written.emplace_back(key, s.values.at(key));
    s.pending.clear();
    return result;
}

void LocalStore::flushAll() {
    for (const auto& [name, s] : stores_) {
        if (!s.pending.empty()) (void)flush(name);
    }
}

}  // namespace rt
