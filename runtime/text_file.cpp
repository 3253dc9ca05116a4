/*
 * Reads a whole file into memory under a byte limit and turns each failure into words for a
 * message. Status and size are checked first, but only a regular file reports a size, so the read
 * itself enforces the limit again.
 */
#include "runtime/text_file.h"

#include <fstream>
#include <system_error>

namespace rt {

std::string sizeText(std::size_t bytes) {
    // 1048576 gives "1 MiB", while 1048577 falls through to "1048577 bytes", so no limit is shown
    // rounded.
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

std::string readTextFile(const std::filesystem::path& file, std::size_t limit, std::string& text) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(st)) return "no such file";
    if (std::filesystem::is_directory(st)) return "a folder, not a file";
    const bool regular = std::filesystem::is_regular_file(st);
    const std::uintmax_t size = regular ? std::filesystem::file_size(file, ec) : 0;
    auto tooLarge = [&](std::uintmax_t bytes) {
        return (bytes ? "the file is " + std::to_string(bytes) + " bytes, larger" : std::string("larger")) +
               " than the limit of " + sizeText(limit);
    };
    if (regular && !ec && size > limit) return tooLarge(size);
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return "it cannot be opened";
    // A device or a pipe has no size: read one byte past the limit to find out.
    text.assign(limit + 1, '\0');
    // A file shorter than the buffer sets eofbit and failbit here, which is normal. Only badbit
    // counts as an error, and gcount() tells how much arrived.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return "it cannot be read";
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > limit) {
        text.clear();
        return tooLarge(0);
    }
    return {};
}

}  // namespace rt
