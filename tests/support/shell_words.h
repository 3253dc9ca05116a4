#pragma once
// For tests that run programs through the shell and read what they wrote.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

// `s` as one word for /bin/sh, in single quotes.
inline std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A file's whole content; empty when it cannot be read.
inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace testsupport
