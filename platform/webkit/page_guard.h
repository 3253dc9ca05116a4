#pragma once
// What storybook-web decides about its one page, apart from WebKit, so that it
// can be tested without a window: which moves of the page the book is asked
// about, what the book's answers do, and when the window shows.
//
// The book decides where the page may go. A move of the page's main frame waits
// for the book's answer and loads only when allowed, so the exit address and
// links to other sites never show in the view. WebKit asks the same question
// for the page's inner frames (an embedded video) without saying which frame
// moves, and those must not go to the device's browser: a move that no one
// asked for (no click, no redirect of a load under way, not the address the
// player asked for) is taken for a frame's own loading and goes on unasked. If
// such a move turns out to be the main frame's (a script sending the page
// elsewhere), its answer from the server is turned away before anything of it
// shows, and the book is asked then; allowed, it is loaded again. Where no
// server answers, its failure is not the page's: the book is asked as well.
//
// The book hears too whether the move came of the reader's own click or tap on
// the page (WebKit's user gesture): only such a move may reach the device's
// browser, so a page sending itself elsewhere is never handed on.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/webkit/protocol.h"

namespace webhelper {

enum class NavigationKind : std::uint8_t { link, form, backForward, reload, formResubmit, other };

struct Navigation {
    NavigationKind kind = NavigationKind::other;
    bool userGesture = false;
    bool redirect = false;
    bool newWindow = false;  // a link or a script opening another window
    std::string_view url;
};

// What the guard does to the real page and window.
class PageView {
public:
    virtual ~PageView() = default;
    virtual void send(const std::string& line) = 0;  // to the player, with its line feed
    virtual void decide(std::uint64_t decision, bool go) = 0;  // answers a held navigation
    virtual void load(const std::string& url) = 0;
    virtual void place(const webproto::Area& area) = 0;  // screen pixels
    virtual void show() = 0;
};

class PageGuard {
public:
    explicit PageGuard(PageView& view) : view_(view) {}

    // A line from the player. Words it does not know are skipped.
    void command(std::string_view line);

    // WebKit would move the page to n.url; `decision` waits for view.decide().
    void navigation(std::uint64_t decision, const Navigation& n);
    void mainLoadStarted() { provisional_ = true; }
    // The server answered the main frame's request for `url`: false to turn it away.
    bool mainResponse(std::string_view url);
    void mainLoadCommitted();
    void mainLoadFinished(std::string_view url);
    // The main frame's load of `url` (empty: unknown) failed; `kind` is "io" or
    // "other"; loads stopped on purpose are not failures. A load the book never
    // let go of (a move taken for a frame's, to a server that cannot be
    // reached) is no failure of the page: the book is asked about the move.
    void mainLoadFailed(std::string_view url, std::string_view kind, std::string_view why);

    void ready() { say(webproto::kReady); }
    void alive() { say(webproto::kAlive); }
    void backPressed() { say(webproto::kBack); }

    std::size_t openQuestions() const { return questions_.size(); }

private:
    struct Question {
        std::optional<std::uint64_t> decision;  // none: the move was stopped, or opened a window
        std::string url;
        bool loadIfAllowed = false;
    };

    void say(std::string_view word, std::string_view rest = {});
    void ask(std::string_view url, std::optional<std::uint64_t> decision, bool loadIfAllowed, bool clicked);
    void answer(std::string_view rest, bool allowed);
    void load(std::string_view url);

    PageView& view_;
    std::map<std::uint64_t, Question> questions_;
    std::uint64_t lastQuestion_ = 0;
    std::string requested_;  // the address the player last asked for
    std::string vetted_;     // the address the book last let the main frame go to
    bool provisional_ = false;  // a main-frame load started and not yet committed
    std::optional<webproto::Area> area_;
    bool wantShown_ = false;
    bool shown_ = false;
};

}  // namespace webhelper
