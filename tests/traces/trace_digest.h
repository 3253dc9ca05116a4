#pragma once
// A trace's fingerprint: 64-bit FNV-1a of its bytes, as 16 lower-case hex digits.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace traces {

inline std::string digest(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

}  // namespace traces
