/*
 * Turns a word and its argument into a line and back, and cuts a stream of bytes into such lines.
 * Going out, `format` builds the line. Coming in, bytes enter `LineReader::feed`, `next` is called
 * until it returns nothing, `parse` splits each line, and `numbered` or `parseArea` reads the
 * argument. `Message` and `Numbered` hold views into the text they were given, so that text must
 * outlive them.
 */
#include "platform/webkit/protocol.h"

#include <charconv>

#include "runtime/text.h"

namespace webproto {

namespace {

std::optional<std::int64_t> wholeNumber(std::string_view s) {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it can't use, so "12x" reads as 12 with `end` short
    // of the end; a number too large for 64 bits comes back in `ec`.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// The first word of `s` and what follows its space.
std::pair<std::string_view, std::string_view> splitWord(std::string_view s) {
    const std::size_t space = s.find(' ');
    if (space == std::string_view::npos) return {s, {}};
    return {s.substr(0, space), s.substr(space + 1)};
}

}  // namespace

std::optional<std::string> format(std::string_view word, std::string_view rest) {
    if (rt::hasControlCharacters(word) || rt::hasControlCharacters(rest)) return std::nullopt;
    std::string line(word);
    if (!rest.empty()) {
        line += ' ';
        line += rest;
    }
    // Measured without the line feed, as `next` measures it.
    if (line.size() > kMaxLine) return std::nullopt;
    line += '\n';
    return line;
}

std::optional<Message> parse(std::string_view line) {
    if (line.empty() || rt::hasControlCharacters(line)) return std::nullopt;
    const auto [word, rest] = splitWord(line);
    if (word.empty()) return std::nullopt;
    return Message{word, rest};
}

std::optional<Numbered> numbered(std::string_view rest) {
    const auto [first, after] = splitWord(rest);
    const std::optional<std::int64_t> n = wholeNumber(first);
    // Tested while still signed: cast first, -1 would become a huge number.
    if (!n || *n < 1) return std::nullopt;
    return Numbered{static_cast<std::uint64_t>(*n), after};
}

std::optional<Area> parseArea(std::string_view rest) {
    // The loop can't see this: after its fourth field "1 2 3 4 " leaves an empty rest, just as "1
    // 2 3 4" does.
    if (rest.ends_with(' ')) return std::nullopt;
    std::int64_t v[4];
    for (std::int64_t& field : v) {
        const auto [word, after] = splitWord(rest);
        const std::optional<std::int64_t> n = wholeNumber(word);
        // Pixels of a screen: far inside an int.
        if (!n || *n < -1'000'000 || *n > 1'000'000) return std::nullopt;
        field = *n;
        rest = after;
    }
    if (!rest.empty() || v[2] < 1 || v[3] < 1) return std::nullopt;
    return Area{int(v[0]), int(v[1]), int(v[2]), int(v[3])};
}

std::string formatArea(const Area& a) {
    return std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(a.width) + " " +
           std::to_string(a.height);
}

void LineReader::feed(std::string_view bytes) {
    if (!overflowed_) pending_.append(bytes);
}

std::optional<std::string> LineReader::next() {
    if (overflowed_) return std::nullopt;
    const std::size_t end = pending_.find('\n', scanned_);
    if (end == std::string::npos) {
        scanned_ = pending_.size();
        // With no line feed, `pending_` is one unfinished line and can be refused before its end
        // arrives. Overflow is final: `feed` and `next` do nothing from here on.
        if (pending_.size() > kMaxLine) {
            overflowed_ = true;
            pending_.clear();
        }
        return std::nullopt;
    }
    // A long line can also arrive together with its line feed.
    if (end > kMaxLine) {
        overflowed_ = true;
        pending_.clear();
        return std::nullopt;
    }
    std::string line = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    scanned_ = 0;
    return line;
}

}  // namespace webproto
