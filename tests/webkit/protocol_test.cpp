// The lines between the player and its web view: what is written reads back,
// and what no side writes is refused.
#include "platform/webkit/protocol.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace webproto;

TEST(Protocol, LinesReadBackAsWritten) {
    struct Case {
        std::string_view word, rest;
        const char* line;
    };
    const Case cases[] = {
        {kReady, "", "ready\n"},
        {kLoad, "https://books.example.org/en/credits/a b/", "load https://books.example.org/en/credits/a b/\n"},
        {kNavigate, "12 http://127.0.0.1:8080/exit", "navigate 12 http://127.0.0.1:8080/exit\n"},
        {kError, "io Could not connect: Connection refused", "error io Could not connect: Connection refused\n"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> line = format(c.word, c.rest);
        ASSERT_TRUE(line) << c.line;
        EXPECT_EQ(*line, c.line);
        // `format` ends the line with a line feed, while `parse` takes it without one, which is
        // also how LineReader hands lines out.
        const std::optional<Message> m = parse(std::string_view(*line).substr(0, line->size() - 1));
        ASSERT_TRUE(m) << c.line;
        EXPECT_EQ(m->word, c.word);
        EXPECT_EQ(m->rest, c.rest);
    }
}

TEST(Protocol, WhatNoLineCanCarryIsNeitherWrittenNorRead) {
    EXPECT_FALSE(format(kLoad, "https://a/\nallow 3"));
    EXPECT_FALSE(format(kLoad, "https://a/\r"));
    EXPECT_FALSE(format(kLoad, "https://a/" + std::string(kMaxLine, 'x')));
    // The limit counts the word, the space and the rest, 5 + (kMaxLine - 5), but not the line feed
    // added after them.
    EXPECT_TRUE(format(kLoad, std::string(kMaxLine - 5, 'x')));  // "load " and the rest: just fits
    // Reading refuses control characters too, here escape and delete, as well as a line that is
    // empty or starts with a space.
    for (const char* line : {"", " allow 1", "load https://a/\x1b[2J", "navigate 1 https://a/\x7f"})
        EXPECT_FALSE(parse(line)) << line;
}

TEST(Protocol, NumbersAndAreas) {
    const std::optional<Numbered> n = numbered("7 https://a/b c");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->number, 7u);
    EXPECT_EQ(n->rest, "https://a/b c");
    EXPECT_EQ(numbered("3")->rest, "");
    // Numbers start at 1 and have to fit 64 bits: 18446744073709551616 is 2^64, one more than the
    // largest.
    for (const char* bad : {"", "0 https://a/", "-1 x", "x1 y", "18446744073709551616 z", " 1 a"})
        EXPECT_FALSE(numbered(bad)) << bad;

    // The position may be negative, but the width and height must be above 0 and not huge. Exactly
    // four numbers are taken, with nothing after them, not even a space.
    const std::optional<Area> a = parseArea("-160 0 1365 720");
    ASSERT_TRUE(a);
    EXPECT_EQ(formatArea(*a), "-160 0 1365 720");
    for (const char* bad : {"", "1 2 3", "1 2 3 4 5", "0 0 0 10", "0 0 10 -1", "a 0 1 1", "0 0 1 1 ", "0 0 99999999 1"})
        EXPECT_FALSE(parseArea(bad)) << bad;
}

TEST(Protocol, LinesArriveInAnyPieces) {
    LineReader r;
    // The pieces break inside a word and inside a line, one ends a line and begins the next, and
    // an empty one changes nothing.
    for (const char* piece : {"rea", "dy\nnavigate 1 ", "https://a/\n", "", "alive"}) r.feed(piece);
    EXPECT_EQ(r.next(), "ready");
    EXPECT_EQ(r.next(), "navigate 1 https://a/");
    EXPECT_EQ(r.next(), std::nullopt) << "alive has no line feed yet";
    r.feed("\n");
    EXPECT_EQ(r.next(), "alive");
    EXPECT_FALSE(r.overflowed());
}

TEST(Protocol, AnEndlessLineIsABrokenPeer) {
    LineReader r;
    r.feed("ready\n");
    // One character over the limit with no line feed in sight: the reader gives up for good, yet
    // still hands out the whole line that came before.
    r.feed(std::string(kMaxLine + 1, 'x'));
    EXPECT_EQ(r.next(), "ready");
    EXPECT_EQ(r.next(), std::nullopt);
    EXPECT_TRUE(r.overflowed());
    r.feed("\nalive\n");
    EXPECT_EQ(r.next(), std::nullopt) << "nothing more is read";
}

}  // namespace
