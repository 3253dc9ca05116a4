#include "runtime/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    std::string text;
    std::string inTrace;  // control characters and '%' escaped
    std::string onScreen;  // control characters escaped
};

// Every kind of control character, the bytes that are not UTF-8, and what
// must pass untouched (printable ASCII, letters beyond it, the first and last
// characters past the C1 block).
const Case kCases[] = {
    {"https://example.org/a?b=c#d", "https://example.org/a?b=c#d", "https://example.org/a?b=c#d"},
    {"", "", ""},
    {"a\nb\rc\td", "a%0Ab%0Dc%09d", "a%0Ab%0Dc%09d"},
    {std::string("a\0b", 3), "a%00b", "a%00b"},
    {"\x1b[2J\x7f", "%1B[2J%7F", "%1B[2J%7F"},
    {"100% %0A", "100%25 %250A", "100% %0A"},
    {"\xc2\x9b" "31m", "%C2%9B31m", "%C2%9B31m"},   // U+009B, the C1 escape
    {"\xc2\x80\xc2\x85\xc2\x9f", "%C2%80%C2%85%C2%9F", "%C2%80%C2%85%C2%9F"},
    {"\x9b" "31m", "%9B31m", "%9B31m"},              // a lone 0x9B
    {"gatto \xc2\xa0 caf\xc3\xa9 \xc4\x9b", "gatto \xc2\xa0 caf\xc3\xa9 \xc4\x9b",
     "gatto \xc2\xa0 caf\xc3\xa9 \xc4\x9b"},          // U+00A0, é and ě (whose last byte is 0x9B)
    {"\xe2\x82\xac\xf0\x9f\x90\x88", "\xe2\x82\xac\xf0\x9f\x90\x88", "\xe2\x82\xac\xf0\x9f\x90\x88"},
    {"\xc3", "%C3", "%C3"},                          // cut short
    {"\xc0\x8a", "%C0%8A", "%C0%8A"},                // an overlong line feed
    {"\xe0\x80\x8a", "%E0%80%8A", "%E0%80%8A"},
    {"\xed\xa0\x80", "%ED%A0%80", "%ED%A0%80"},      // a surrogate
    {"\xf4\x90\x80\x80", "%F4%90%80%80", "%F4%90%80%80"},  // past U+10FFFF
    {"\xff\xfe", "%FF%FE", "%FF%FE"},
};

TEST(Text, ControlCharactersAndBytesThatAreNotTextAreEscaped) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.onScreen);
        EXPECT_EQ(rt::escapeControls(c.text, true), c.inTrace);
        EXPECT_EQ(rt::escapeControls(c.text, false), c.onScreen);
        EXPECT_EQ(rt::hasControlCharacters(c.text), c.onScreen != c.text);
    }
}

}  // namespace
