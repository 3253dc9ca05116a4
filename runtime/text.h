#pragma once
// Outside text (web addresses, script lines, option values) written where one
// line must stay one line: the trace and the error stream.
//
// Control characters are C0 (U+0000 to U+001F), DEL and C1 (U+0080 to U+009F).
// A byte that is not part of well-formed UTF-8 counts as one too: a terminal
// in an 8-bit encoding reads a lone 0x9B as the start of an escape sequence.
#include <string>
#include <string_view>

namespace rt {

bool hasControlCharacters(std::string_view s);

// Each byte of a control character written as %XX (upper-case hex), and with
// `percentToo` each '%' as %25, so that the text reads back exactly.
std::string escapeControls(std::string_view s, bool percentToo);

}  // namespace rt
