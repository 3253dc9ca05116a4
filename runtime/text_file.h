#pragma once
// Reading a small text file named from outside (a script, a replay), which may
// be anything: a folder, a device that never ends, a file of gigabytes.
#include <cstddef>
#include <filesystem>
#include <string>

namespace rt {

// Reads `file`, at most `limit` bytes, into `text`. Returns why it could not,
// as words to follow the file's name ("no such file", "the file is 2000000
// bytes, larger than the limit of 1 MiB"), or an empty text on success.
std::string readTextFile(const std::filesystem::path& file, std::size_t limit, std::string& text);

// "1 MiB", "16 MiB", "512 bytes": a limit as the messages show it.
std::string sizeText(std::size_t bytes);

}  // namespace rt
