/*
 * Feeds script text to parseScript and checks the commands and errors that come back, without
 * running anything. Each line that is neither blank nor a comment gives either one command, with
 * its line number, its words and its arguments already converted, or one error naming that line.
 * Reading goes on after a bad line, so a script can return both commands and errors, and it is
 * ok() only without errors. The expected messages are exact, so a change to a usage text or a
 * range in the parser needs the same change here.
 */
#include "platform/headless/script.h"

#include <gtest/gtest.h>

#include <string>

namespace headless {
namespace {

TEST(Script, ReadsEveryCommandWithItsArguments) {
    const Script s = parseScript(
        "# a reading\n"
        "\n"
        "tap transizione.btn_start\n"
        "  swipe livello.B_GATTONE  -1\t1   # a comment after the words\n"
        "pan -12.5 3\n"
        "pan-end 0 0\r\n"
        "key back\n"
        "web-location ${link_exit}\n"
        "web-error\n"
        "web-error other\n"
        "wait frames 20000\n"
        "wait ms 33.5\n"
        "wait label livello.** idle\n"
        "expect frame a.b <12\n"
        "expect frame a.b >0\n"
        "expect frame . 7\n"
        "expect global link_exit http://x/#top and more\n"
        "expect global empty\n"
        "print globals\n"
        "print tracks\n"
        "print globals.x\n"
        "scene 00_INTRO\n");
    // The message is built only when the check fails, so front() is not called on an empty list.
    // Both this and the size check stop the test before the commands are indexed.
    ASSERT_TRUE(s.ok()) << s.errors.front();
    ASSERT_EQ(s.commands.size(), 20u);
    const auto& c = s.commands;

    EXPECT_EQ(c[0].op, Op::tap);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].path, "transizione.btn_start");

    EXPECT_EQ(c[1].op, Op::swipe);
    // The text keeps the words with single spaces between them: tabs, repeated spaces, the indent
    // and the trailing comment are gone. The runner quotes a command in this form when it fails.
    EXPECT_EQ(c[1].text, "swipe livello.B_GATTONE -1 1");
    EXPECT_EQ(c[1].dx, -1);
    EXPECT_EQ(c[1].dy, 1);

    EXPECT_EQ(c[2].op, Op::pan);
    EXPECT_EQ(c[2].panX, -12.5);
    EXPECT_EQ(c[2].panY, 3);
    EXPECT_EQ(c[3].op, Op::panEnd);
    EXPECT_EQ(c[4].op, Op::keyBack);
    EXPECT_EQ(c[5].op, Op::webLocation);
    EXPECT_EQ(c[5].name, "${link_exit}");  // replaced when it runs
    // "web-error" without a kind is stored as "io", so the runner sees a kind either way.
    EXPECT_EQ(c[6].name, "io");
    EXPECT_EQ(c[7].name, "other");
    EXPECT_EQ(c[8].number, 20000);
    EXPECT_EQ(c[9].ms, 33.5);
    EXPECT_EQ(c[10].path, "livello.**");
    EXPECT_EQ(c[10].name, "idle");

    // The sign is split from the number: "<12" becomes less and 12, and a bare "7" becomes equal.
    EXPECT_EQ(c[11].compare, Compare::less);
    EXPECT_EQ(c[11].number, 12);
    EXPECT_EQ(c[12].compare, Compare::greater);
    // Zero is accepted after ">", where it holds on any frame, while a plain "expect frame a 0" is
    // an error, as frames start at 1.
    EXPECT_EQ(c[12].number, 0);
    EXPECT_EQ(c[13].compare, Compare::equal);
    EXPECT_EQ(c[13].path, ".");

    // '#' starts a comment only as the first character of a word.
    EXPECT_EQ(c[14].value, "http://x/#top and more");
    // A missing value is not an error: it means the global must be empty.
    EXPECT_EQ(c[15].value, "");

    EXPECT_EQ(c[16].op, Op::printGlobals);
    EXPECT_EQ(c[17].op, Op::printTracks);
    EXPECT_EQ(c[18].op, Op::print);
    // Only the exact word "globals" selects the list; "globals.x" is an ordinary path.
    EXPECT_EQ(c[18].path, "globals.x");
    EXPECT_EQ(c[19].op, Op::scene);
    EXPECT_EQ(c[19].line, 22);
}

TEST(Script, BadLinesAreErrorsNamingTheLine) {
    struct Case {
        const char* line;
        std::string error;
    };
    const std::string waits = "wait frames, wait ms, wait scene, wait label, wait frame, wait stopped";
    const std::string expects = "expect scene, expect label, expect frame, expect global, expect tracks";
    // The cases go from unknown commands, through wrong word counts, to bad values. The number of
    // words is checked before their content: "scene ${a b}" splits at the space into two
    // arguments, so it gets the usage line and not the '${' error. A first word that needs a
    // second lists the known pairs. Numbers can be well formed and still be refused by range, such
    // as 600000.5 ms, or by kind, such as 1.5 frames.
    const Case cases[] = {
        {"tapp x", "unknown command 'tapp'"},
        {"Tap x", "unknown command 'Tap'"},
        {"wait", "unknown command 'wait' (known: " + waits + ")"},
        {"wait forever", "unknown command 'wait forever' (known: " + waits + ")"},
        {"expect sound x", "unknown command 'expect sound' (known: " + expects + ")"},
        {"key home", "unknown command 'key home' (known: key back)"},
        {"tap", "usage: tap P"},
        {"tap a b", "usage: tap P"},
        {"print", "usage: print P"},
        {"print globals now", "usage: print globals"},
        {"deactivate now", "usage: deactivate"},
        {"swipe a 1", "usage: swipe P DX DY"},
        {"wait label a", "usage: wait label P LABEL"},
        {"expect global", "usage: expect global NAME VALUE"},
        {"web-error io other", "usage: web-error [io|other]"},
        {"swipe a 2 0", "swipe: bad DX '2' (expected -1, 0 or 1)"},
        {"swipe a 0 -2", "swipe: bad DY '-2' (expected -1, 0 or 1)"},
        {"swipe a 0.5 0", "swipe: bad DX '0.5' (expected -1, 0 or 1)"},
        {"pan x 0", "pan: bad DX 'x' (expected stage units)"},
        {"pan-end 0 inf", "pan-end: bad DY 'inf' (expected stage units)"},
        {"pan 0 1e9", "pan: bad DY '1e9' (expected stage units)"},
        {"wait frames -1", "wait frames: bad count '-1' (expected 0 to 20000)"},
        {"wait frames 20001", "wait frames: bad count '20001' (expected 0 to 20000)"},
        {"wait frames 1.5", "wait frames: bad count '1.5' (expected 0 to 20000)"},
        {"wait frames +3", "wait frames: bad count '+3' (expected 0 to 20000)"},
        {"wait ms -5", "wait ms: bad time '-5' (expected milliseconds, 0 to 600000)"},
        {"wait ms nan", "wait ms: bad time 'nan' (expected milliseconds, 0 to 600000)"},
        {"wait ms 600000.5", "wait ms: bad time '600000.5' (expected milliseconds, 0 to 600000)"},
        {"wait ms 99999999999", "wait ms: bad time '99999999999' (expected milliseconds, 0 to 600000)"},
        {"wait ms 1e308", "wait ms: bad time '1e308' (expected milliseconds, 0 to 600000)"},
        {"wait frame a 0", "wait frame: bad frame '0' (expected 1 to 100000)"},
        {"expect frame a 0", "expect frame: bad frame '0' (expected N, <N or >N, N a frame number)"},
        {"expect frame a <", "expect frame: bad frame '<' (expected N, <N or >N, N a frame number)"},
        {"expect frame a =3", "expect frame: bad frame '=3' (expected N, <N or >N, N a frame number)"},
        {"expect frame a <<3", "expect frame: bad frame '<<3' (expected N, <N or >N, N a frame number)"},
        {"expect tracks -1", "expect tracks: bad count '-1' (expected 0 or more)"},
        {"expect global link-exit x", "expect global: bad name 'link-exit' (expected a global's name)"},
        {"web-error timeout", "web-error: bad kind 'timeout' (expected io or other)"},
        {"tap a..b", "tap: empty part in path 'a..b'"},
        {"tap .a", "tap: empty part in path '.a'"},
        {"print a.", "print: empty part in path 'a.'"},
        {"web-location ${link_exit", "web-location: bad '${' in '${link_exit' (expected ${NAME})"},
        {"tap a.${}", "tap: bad '${' in 'a.${}' (expected ${NAME})"},
        {"scene ${a b}", "usage: scene NAME"},
    };
    for (const Case& c : cases) {
        // The bad line is always the third, after a command and a comment, with another command
        // behind it. Two commands left over show that reading went on past the error.
        const Script s = parseScript(std::string("wait frames 1\n# fine\n") + c.line + "\nwait frames 2\n");
        ASSERT_EQ(s.errors.size(), 1u) << c.line;
        EXPECT_EQ(s.errors[0], "script line 3: " + c.error) << c.line;
        EXPECT_EQ(s.commands.size(), 2u) << "the good lines are still read: " << c.line;
    }
}

TEST(Script, EveryBadLineIsReportedInOrder) {
    const Script s = parseScript("tapp\nwait frames 1\nswipe x 5 5\n\nprint\n");
    ASSERT_EQ(s.errors.size(), 3u);
    EXPECT_EQ(s.errors[0], "script line 1: unknown command 'tapp'");
    EXPECT_EQ(s.errors[1], "script line 3: swipe: bad DX '5' (expected -1, 0 or 1)");
    EXPECT_EQ(s.errors[2], "script line 5: usage: print P");
}

TEST(Script, EmptyAndCommentOnlyScriptsHaveNoCommands) {
    // The last text covers a line of blanks ending in a carriage return and a '#' after an indent;
    // neither gives a command or an error.
    for (const char* text : {"", "\n\n", "# only a comment", "   \t\r\n#x\n   # y"}) {
        const Script s = parseScript(text);
        EXPECT_TRUE(s.ok()) << text;
        EXPECT_TRUE(s.commands.empty()) << text;
    }
}

TEST(Script, PathProblems) {
    // An empty result means the path is fine. A single "." names the root and is allowed, though
    // ".." is split into empty parts. The message has no command name; parseScript puts that in
    // front, as in "tap: empty part in path 'a..b'".
    EXPECT_EQ(pathProblem("."), "");
    EXPECT_EQ(pathProblem("a.**.b"), "");
    EXPECT_EQ(pathProblem(""), "empty path");
    EXPECT_EQ(pathProblem(".."), "empty part in path '..'");
    EXPECT_EQ(pathProblem("a..b"), "empty part in path 'a..b'");
}

}  // namespace
}  // namespace headless
