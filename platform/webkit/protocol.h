#pragma once
// What the desktop player and its web view, `storybook-web`, say to each other:
// one message a line over a socket pair, a word, then a space and its argument
// where it has one. Addresses are the rest of the line; a line never carries a
// control character.
//
//   player -> web view                   web view -> player
//   area X Y W H   screen pixels          ready              its window exists
//   show                                  alive              once a second, from its main loop
//   load URL                              navigate N URL     the page would go to URL by itself
//   allow N        let question N go                         (no click of the reader's): it waits
//   deny N         keep the page where                       for allow N or deny N (N counts from 1)
//                  it is                  clicked N URL      the same, for a move the reader's own
//                                                            click or tap on the page made
//                                         loaded URL         the page at URL has finished loading
//                                         error KIND WHY     the page could not be loaded:
//                                                            KIND io (the network) or other
//                                         back               Escape or Back, or its window was closed
//
// The player closing its end of the socket ends the web view.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace webproto {

// A longer line is a broken peer: no address the book handles comes near it.
inline constexpr std::size_t kMaxLine = 16 * 1024;

// Words from the player.
inline constexpr std::string_view kArea = "area";
inline constexpr std::string_view kShow = "show";
inline constexpr std::string_view kLoad = "load";
inline constexpr std::string_view kAllow = "allow";
inline constexpr std::string_view kDeny = "deny";
// Words from the web view.
inline constexpr std::string_view kReady = "ready";
inline constexpr std::string_view kAlive = "alive";
inline constexpr std::string_view kNavigate = "navigate";
inline constexpr std::string_view kClicked = "clicked";
inline constexpr std::string_view kLoaded = "loaded";
inline constexpr std::string_view kError = "error";
inline constexpr std::string_view kBack = "back";

struct Message {
    std::string_view word;
    std::string_view rest;  // empty when the word stands alone
};

// The line for a message, with its line feed; nothing when `rest` could not be
// read back as it was (a control character, or a line over kMaxLine).
std::optional<std::string> format(std::string_view word, std::string_view rest = {});

// A line as received (without its line feed); nothing for a line that no side
// writes: empty, or with a control character.
std::optional<Message> parse(std::string_view line);

// "N REST" as in `navigate N URL` or `clicked N URL`: the number (1 or more) and the rest.
struct Numbered {
    std::uint64_t number = 0;
    std::string_view rest;
};
std::optional<Numbered> numbered(std::string_view rest);

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};
// "X Y W H", each a whole number, the sizes 1 or more.
std::optional<Area> parseArea(std::string_view rest);
std::string formatArea(const Area& a);

// Cuts what arrives in pieces into lines.
class LineReader {
public:
    void feed(std::string_view bytes);
    // The next whole line, without its line feed.
    std::optional<std::string> next();
    // A line grew past kMaxLine: the peer is broken and nothing more is read.
    bool overflowed() const { return overflowed_; }

private:
    std::string pending_;
    std::size_t scanned_ = 0;
    bool overflowed_ = false;
};

}  // namespace webproto
