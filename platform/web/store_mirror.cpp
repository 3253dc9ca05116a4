/*
 * Moves small JSON files between a folder and a list in memory, in both directions. Reading and
 * writing apply the same name test and size limit, so what one accepts the other does not refuse.
 * An entry that fails is skipped and the rest go on.
 */
#include "platform/web/store_mirror.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace web {

namespace {
constexpr std::size_t kMaxFileBytes = 1 << 20;  // as the store itself reads
constexpr std::string_view kSuffix = ".json";
}  // namespace

// The stem needs at least one character and may hold no dot, slash or capital: "a-1.json" passes,
// ".json" and "../a.json" do not.
bool isStoreFileName(const std::string& name) {
    if (name.size() <= kSuffix.size() || !name.ends_with(kSuffix)) return false;
    const std::string_view stem = std::string_view(name).substr(0, name.size() - kSuffix.size());
    return std::all_of(stem.begin(), stem.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '^' || c == '%';
    });
}

std::vector<StoredFile> readStoreFiles(const std::filesystem::path& dir) {
    std::vector<StoredFile> out;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code sizeError;
        // When the size cannot be read, file_size returns its type's largest value, so the file is
        // skipped.
        if (!isStoreFileName(name) || !it->is_regular_file(sizeError) || it->file_size(sizeError) > kMaxFileBytes)
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) continue;
        out.push_back({name, std::move(text)});
    }
    std::sort(out.begin(), out.end(), [](const StoredFile& a, const StoredFile& b) { return a.name < b.name; });
    return out;
}

int writeStoreFiles(const std::filesystem::path& dir, const std::vector<StoredFile>& files) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    int written = 0;
    for (const StoredFile& f : files) {
        if (!isStoreFileName(f.name) || f.text.size() > kMaxFileBytes) continue;
        std::ofstream out(dir / f.name, std::ios::binary | std::ios::trunc);
        out << f.text;
        // Flushing first brings out a failed open or write before the file is counted.
        if (out.flush()) ++written;
    }
    return written;
}

}  // namespace web
