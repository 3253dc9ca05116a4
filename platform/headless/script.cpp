/*
 * Turns script text into checked commands, or into messages naming the line at fault. Control runs
 * downwards: parseScript cuts the text into lines, each line is split into words, and parseLine
 * matches the leading words against the kForms table, whose row decides how many arguments are
 * wanted and how they are checked. A bad line yields one message and parsing goes on, so a single
 * pass reports problems from the whole script. No state is kept between lines except the line
 * count, and nothing is executed here.
 */
#include "platform/headless/script.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace headless {

namespace {

// What follows a command's words.
enum class Args : std::uint8_t {
    // The kind drives two switches in parseLine: the first gives the argument count, the second
    // checks and stores the values. A new kind needs a case in both; without one in the first, its
    // expected count stays 0.
    none, path, pathOffsets, offsets, url, errorKind, frames, ms, name, pathLabel, pathFrame, pathCompare,
    globalValue, count,
};

// One row of the command table. `words` holds one word or two with a single space between:
// parseLine splits at the first space and compares the rest with one word of the line, so a
// three-word form could never match.
struct Form {
    std::string_view words;
    Op op;
    Args args;
    std::string_view usage;  // the arguments, as the usage message shows them
};

// Two-word forms come before the one-word form sharing their first word
// ("print globals" before "print P").
constexpr Form kForms[] = {
    {"press", Op::press, Args::path, "P"},
    {"release", Op::release, Args::path, "P"},
    {"tap", Op::tap, Args::path, "P"},
    {"touch", Op::touch, Args::path, "P"},
    {"swipe", Op::swipe, Args::pathOffsets, "P DX DY"},
    {"pan", Op::pan, Args::offsets, "DX DY"},
    {"pan-end", Op::panEnd, Args::offsets, "DX DY"},
    {"deactivate", Op::deactivate, Args::none, ""},
    {"activate", Op::activate, Args::none, ""},
    {"key back", Op::keyBack, Args::none, ""},
    {"web-location", Op::webLocation, Args::url, "URL"},
    {"web-unasked", Op::webUnasked, Args::url, "URL"},
    {"web-error", Op::webError, Args::errorKind, "[io|other]"},
    {"wait frames", Op::waitFrames, Args::frames, "N"},
    {"wait ms", Op::waitMs, Args::ms, "N"},
    {"wait scene", Op::waitScene, Args::name, "NAME"},
    {"wait label", Op::waitLabel, Args::pathLabel, "P LABEL"},
    {"wait frame", Op::waitFrame, Args::pathFrame, "P N"},
    {"wait stopped", Op::waitStopped, Args::path, "P"},
    {"expect scene", Op::expectScene, Args::name, "NAME"},
    {"expect label", Op::expectLabel, Args::pathLabel, "P LABEL"},
    {"expect frame", Op::expectFrame, Args::pathCompare, "P N|<N|>N"},
    {"expect global", Op::expectGlobal, Args::globalValue, "NAME VALUE"},
    {"expect tracks", Op::expectTracks, Args::count, "N"},
    {"print globals", Op::printGlobals, Args::none, ""},
    {"print tracks", Op::printTracks, Args::none, ""},
    {"print", Op::print, Args::path, "P"},
    {"scene", Op::scene, Args::name, "NAME"},
};

// Words that only start two-word commands.
constexpr std::string_view kGroups[] = {"key", "wait", "expect"};

// Largest pan offset accepted, in stage units, in either direction.
constexpr double kMaxPan = 1e6;
// Upper limit for the frame number in both `wait frame` and `expect frame`.
constexpr std::int64_t kMaxFrame = 100000;

// Splits a line at blanks. The views point into the caller's text, so they are valid only while
// that text lives. '\r' counts as a blank, which lets files with CRLF line ends parse like the
// others.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    while (i < line.size()) {
        while (i < line.size() && space(line[i])) ++i;
        if (i == line.size()) break;
        std::size_t j = i;
        while (j < line.size() && !space(line[j])) ++j;
        const std::string_view w = line.substr(i, j - i);
        // Tested only at the start of a word, so "a#b" stays one word while "a #b" ends after "a".
        if (w.front() == '#') break;
        out.push_back(w);
        i = j;
    }
    return out;
}

// Starting at or past the end gives the empty text, which `expect global NAME` relies on when no
// value follows.
std::string join(const std::vector<std::string_view>& ws, std::size_t from) {
    std::string s;
    for (std::size_t i = from; i < ws.size(); ++i) {
        if (i > from) s += ' ';
        s += ws[i];
    }
    return s;
}

// The whole word must be a number: "12x", "+3" and the empty word are refused, and so is a value
// too large for 64 bits, since from_chars then reports an error instead of wrapping.
std::optional<std::int64_t> wholeNumber(std::string_view s) {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// from_chars also reads "inf" and "nan", hence the isfinite test. It matters for the range checks
// made later, because a comparison with NaN is false and would let it through.
std::optional<double> number(std::string_view s) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// ASCII letters, digits and '_' only, compared by range so that the locale has no say. A leading
// digit is allowed.
bool identifier(std::string_view s) {
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// Every "${" must close with a global's name.
std::string substitutionProblem(std::string_view arg) {
    for (std::size_t at = arg.find("${"); at != std::string_view::npos; at = arg.find("${", at)) {
        const std::size_t close = arg.find('}', at + 2);
        // With "${A}" at 0, close is 3 and the name is the one character from 2. "${}" gives an
        // empty name, which identifier refuses.
        if (close == std::string_view::npos || !identifier(arg.substr(at + 2, close - at - 2)))
            return "bad '${' in '" + std::string(arg) + "' (expected ${NAME})";
        at = close + 1;
    }
    return {};
}

// When `error` is set the command may be half filled and must not be used; parseScript drops it.
struct Parsed {
    Command command;
    std::string error;  // without the "script line N: " prefix
};

// Needs at least one word, as ws[0] is read unchecked; parseScript skips blank lines first. Stops
// at the first problem it finds. The command's line number is left for the caller to set.
Parsed parseLine(const std::vector<std::string_view>& ws) {
    Parsed out;
    Command& c = out.command;
    c.text = join(ws, 0);

    const Form* form = nullptr;
    std::size_t used = 0;
    for (const Form& f : kForms) {
        const std::size_t space = f.words.find(' ');
        if (space == std::string_view::npos) {
            if (ws[0] == f.words) form = &f, used = 1;
        } else if (ws.size() >= 2 && ws[0] == f.words.substr(0, space) && ws[1] == f.words.substr(space + 1)) {
            form = &f, used = 2;
        }
        // The first matching row wins, so "print globals" is always the two-word command, and
        // "print globals x" fails on its argument count rather than falling back to `print P`.
        if (form) break;
    }
    if (!form) {
        // A group word with a wrong or absent second word gets the list of its commands: "wait
        // foo" answers with "wait frames, wait ms, ..." taken from the table, so new rows show up
        // by themselves.
        for (std::string_view g : kGroups) {
            if (ws[0] != g) continue;
            std::string known;
            for (const Form& f : kForms)
                if (f.words.starts_with(g) && f.words.size() > g.size() && f.words[g.size()] == ' ')
                    known += (known.empty() ? "" : ", ") + std::string(f.words);
            const std::string written = std::string(ws[0]) + (ws.size() > 1 ? " " + std::string(ws[1]) : "");
            out.error = "unknown command '" + written + "' (known: " + known + ")";
            return out;
        }
        out.error = "unknown command '" + std::string(ws[0]) + "'";
        return out;
    }
    c.op = form->op;
    const std::string what(form->words);
    const std::vector<std::string_view> args(ws.begin() + static_cast<std::ptrdiff_t>(used), ws.end());
    const std::size_t n = args.size();

    std::size_t expected = 0;
    switch (form->args) {
        case Args::none: expected = 0; break;
        case Args::path: case Args::url: case Args::frames: case Args::ms: case Args::name: case Args::count:
            expected = 1;
            break;
        case Args::offsets: case Args::pathLabel: case Args::pathFrame: case Args::pathCompare: expected = 2; break;
        case Args::pathOffsets: expected = 3; break;
        // Zero or one argument: n = 0 expects 0 and n = 1 expects 1, while n = 2 expects 1 and so
        // fails the comparison below.
        case Args::errorKind: expected = n <= 1 ? n : 1; break;
        // At least one argument, the name; whatever number of words follows is the value.
        case Args::globalValue: expected = n >= 1 ? n : 1; break;
    }
    // Past this test the second switch may index args without checking bounds. "swipe a 1" has 2
    // arguments where 3 are expected, and is answered with "usage: swipe P DX DY".
    if (n != expected) {
        out.error = "usage: " + what + (form->usage.empty() ? "" : " ") + std::string(form->usage);
        return out;
    }
    // Must come before the paths are taken: takePath accepts a path holding "${" without a further
    // look, so the placeholders have to be well formed by then.
    for (std::string_view a : args)
        if (std::string p = substitutionProblem(a); !p.empty()) {
            out.error = what + ": " + p;
            return out;
        }

    // Sets the error and returns a copy of `out`, so that a case can report and leave in one
    // statement.
    auto bad = [&](std::string_view role, std::string_view arg, std::string_view expect) {
        out.error = what + ": bad " + std::string(role) + " '" + std::string(arg) + "' (expected " +
                    std::string(expect) + ")";
        return out;
    };
    // On false the error is already set and the caller has only to return `out`.
    auto takePath = [&](std::string_view arg) {
        c.path = std::string(arg);
        if (arg.find("${") != std::string_view::npos) return true;  // checked once substituted
        if (std::string p = pathProblem(arg); !p.empty()) {
            out.error = what + ": " + p;
            return false;
        }
        return true;
    };

    switch (form->args) {
        case Args::none: break;
        case Args::path:
            if (!takePath(args[0])) return out;
            break;
        case Args::pathOffsets: {
            if (!takePath(args[0])) return out;
            const auto dx = wholeNumber(args[1]), dy = wholeNumber(args[2]);
            if (!dx || *dx < -1 || *dx > 1) return bad("DX", args[1], "-1, 0 or 1");
            if (!dy || *dy < -1 || *dy > 1) return bad("DY", args[2], "-1, 0 or 1");
            c.dx = static_cast<int>(*dx);
            c.dy = static_cast<int>(*dy);
            break;
        }
        case Args::offsets: {
            const auto dx = number(args[0]), dy = number(args[1]);
            if (!dx || std::fabs(*dx) > kMaxPan) return bad("DX", args[0], "stage units");
            if (!dy || std::fabs(*dy) > kMaxPan) return bad("DY", args[1], "stage units");
            c.panX = *dx;
            c.panY = *dy;
            break;
        }
        case Args::url: c.name = std::string(args[0]); break;
        case Args::errorKind:
            // With no argument the kind is "io", which passes the next test, so args[0] is read
            // there only when it exists.
            c.name = n == 0 ? "io" : std::string(args[0]);
            if (c.name != "io" && c.name != "other") return bad("kind", args[0], "io or other");
            break;
        case Args::frames: {
            const auto v = wholeNumber(args[0]);
            if (!v || *v < 0 || *v > kWaitLimit) return bad("count", args[0], "0 to " + std::to_string(kWaitLimit));
            c.number = *v;
            break;
        }
        case Args::ms: {
            const auto v = number(args[0]);
            if (!v || *v < 0 || *v > static_cast<double>(kMaxWaitMs))
                return bad("time", args[0], "milliseconds, 0 to " + std::to_string(kMaxWaitMs));
            c.ms = *v;
            break;
        }
        case Args::name: c.name = std::string(args[0]); break;
        case Args::pathLabel:
            if (!takePath(args[0])) return out;
            c.name = std::string(args[1]);
            break;
        case Args::pathFrame: {
            if (!takePath(args[0])) return out;
            const auto v = wholeNumber(args[1]);
            if (!v || *v < 1 || *v > kMaxFrame) return bad("frame", args[1], "1 to " + std::to_string(kMaxFrame));
            c.number = *v;
            break;
        }
        case Args::pathCompare: {
            if (!takePath(args[0])) return out;
            std::string_view f = args[1];
            // The sign is stripped before the number is read, and `compare` has to be settled
            // first because the lower limit depends on it.
            if (f.starts_with('<')) c.compare = Compare::less, f.remove_prefix(1);
            else if (f.starts_with('>')) c.compare = Compare::greater, f.remove_prefix(1);
            const auto v = wholeNumber(f);
            // An exact frame starts at 1, but a bound may be 0: ">0" is accepted and "0" is not.
            // "<-5" is refused in both cases.
            const std::int64_t least = c.compare == Compare::equal ? 1 : 0;
            if (!v || *v < least || *v > kMaxFrame) return bad("frame", args[1], "N, <N or >N, N a frame number");
            c.number = *v;
            break;
        }
        case Args::globalValue:
            // Unlike the value, the name must be written out: a "${NAME}" is not accepted in its
            // place.
            if (args[0].find("${") != std::string_view::npos || !identifier(args[0]))
                return bad("name", args[0], "a global's name");
            c.name = std::string(args[0]);
            // Runs of blanks in the value shrink to one space: "a   b" is compared as "a b".
            c.value = join(args, 1);
            break;
        case Args::count: {
            const auto v = wholeNumber(args[0]);
            if (!v || *v < 0) return bad("count", args[0], "0 or more");
            c.number = *v;
            break;
        }
    }
    return out;
}

}  // namespace

// Looks at the form only, not at whether the instance exists. In "a..b" the second part starts at
// 2, where the next dot also is, so it is empty; a leading or trailing dot fails the same way.
std::string pathProblem(std::string_view path) {
    if (path.empty()) return "empty path";
    if (path == ".") return {};
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        const std::size_t end = dot == std::string_view::npos ? path.size() : dot;
        if (end == start) return "empty part in path '" + std::string(path) + "'";
        if (dot == std::string_view::npos) return {};
        start = dot + 1;
    }
}

// Bad lines add to `errors` and good ones to `commands`, so both can be filled; check ok() before
// using the commands.
Script parseScript(std::string_view text) {
    Script script;
    int line = 0;
    std::size_t at = 0;
    // `<=` lets a text ending in '\n' give one last empty line, which has no words and is skipped;
    // the missing newline then ends the loop.
    while (at <= text.size()) {
        const std::size_t nl = text.find('\n', at);
        const std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        // Blank and comment lines are counted too, so the numbers in messages match the script as
        // an editor shows it.
        ++line;
        const std::vector<std::string_view> ws = words(text.substr(at, end - at));
        if (!ws.empty()) {
            Parsed p = parseLine(ws);
            if (!p.error.empty()) {
                script.errors.push_back("script line " + std::to_string(line) + ": " + p.error);
            } else {
                p.command.line = line;
                script.commands.push_back(std::move(p.command));
            }
        }
        if (nl == std::string_view::npos) break;
        at = nl + 1;
    }
    return script;
}

}  // namespace headless
