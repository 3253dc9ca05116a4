#include "runtime/store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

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

std::optional<std::string> readSmallFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    char buf[8192];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxFileBytes) return std::nullopt;
    }
    if (in.bad()) return std::nullopt;
    return text;
}

Values parseStore(const std::string& text) {
    DepthGuard guard;
    if (!json::sax_parse(text, &guard)) return {};
    const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return {};  // also covers a discarded (failed) parse
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || *version != kFormatVersion) return {};
    const auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) return {};

    Values out;
    for (const auto& [key, value] : values->items()) {
        if (!value.is_number()) continue;
        const double v = value.get<double>();
        if (std::isfinite(v)) out.emplace(key, v);
    }
    return out;
}

Values readStoreFile(const std::filesystem::path& file) {
    try {
        const auto text = readSmallFile(file);
        return text ? parseStore(*text) : Values{};
    } catch (...) {
        // Out of memory or a library surprise: a store we cannot read is an empty store.
        return {};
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
        it = stores_.emplace(std::string(store), Store{readStoreFile(dir_ / fileNameFor(store)), {}}).first;
    }
    return it->second;
}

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
