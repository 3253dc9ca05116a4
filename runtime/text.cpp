#include "runtime/text.h"

namespace rt {

namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at s[i] (no overlong forms, no
// surrogates, nothing past U+10FFFF), or 0 when there is none.
std::size_t sequenceAt(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) n = 2;
    else if (lead == 0xE0) n = 3, low = 0xA0;
    else if (lead == 0xED) n = 3, high = 0x9F;
    else if (lead >= 0xE1 && lead <= 0xEF) n = 3;
    else if (lead == 0xF0) n = 4, low = 0x90;
    else if (lead == 0xF4) n = 4, high = 0x8F;
    else if (lead >= 0xF1 && lead <= 0xF3) n = 4;
    else return 0;
    if (i + n > s.size() || at(1) < low || at(1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (!continuation(at(k))) return 0;
    return n;
}

// Length of the character at s[i] and whether it must be escaped.
std::size_t character(std::string_view s, std::size_t i, bool& control) {
    const std::size_t n = sequenceAt(s, i);
    const auto lead = static_cast<unsigned char>(s[i]);
    if (n == 0) {
        control = true;
        return 1;
    }
    // C1 controls are U+0080 to U+009F: C2 80 to C2 9F.
    control = lead < 0x20 || lead == 0x7F || (lead == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0);
    return n;
}

}  // namespace

bool hasControlCharacters(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        bool control = false;
        i += character(s, i, control);
        if (control) return true;
    }
    return false;
}

std::string escapeControls(std::string_view s, bool percentToo) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        bool control = false;
        const std::size_t n = character(s, i, control);
        control = control || (percentToo && s[i] == '%');
        for (std::size_t k = i; k < i + n; ++k) {
            if (!control) {
                out += s[k];
                continue;
            }
            const auto u = static_cast<unsigned char>(s[k]);
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
        i += n;
    }
    return out;
}

}  // namespace rt
