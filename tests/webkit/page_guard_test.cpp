// The web view's decisions about its page, with a recorder in WebKit's place:
// which moves the book hears of, and what its answers do.
#include "platform/webkit/page_guard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using webhelper::Navigation;
using webhelper::NavigationKind;
using Strings = std::vector<std::string>;

const std::string kOwn = "https://books.example.org/en/credits/slug/";

// Everything the guard does, one line each: "said LINE", "go N", "stay N",
// "load URL", "place X Y W H", "show".
class Recorder final : public webhelper::PageView {
public:
    // Cuts the last character, the line's end, so that expected lines are written without it.
    void send(const std::string& line) override { log.push_back("said " + line.substr(0, line.size() - 1)); }
    // The number is the one the test gave to navigation(), not the question's: a move can be asked
    // about as question 2 and decided as "go 7".
    void decide(std::uint64_t d, bool go) override { log.push_back((go ? "go " : "stay ") + std::to_string(d)); }
    void load(const std::string& url) override { log.push_back("load " + url); }
    void place(const webproto::Area& a) override { log.push_back("place " + webproto::formatArea(a)); }
    void show() override { log.push_back("show"); }

    // Empties the log as it returns it, so each expectation covers only what happened since the
    // last take.
    Strings take() { return std::exchange(log, {}); }
    Strings log;
};

// The player's first load of the page, asked about (question 1) and allowed.
void open(webhelper::PageGuard& guard, Recorder& view) {
    // Uses up question 1, so the first move asked about after this is question 2. The log is
    // emptied at the end, and a test starts with none of these lines.
    guard.command("load " + kOwn);
    guard.navigation(1, {.url = kOwn});
    guard.command("allow 1");
    guard.mainLoadStarted();
    guard.mainLoadCommitted();
    guard.mainLoadFinished(kOwn);
    view.take();
}

class Guard : public ::testing::Test {
protected:
    void opened() { open(guard, view); }

    // Declared before guard, which is built on it and calls it.
    Recorder view;
    webhelper::PageGuard guard{view};
};

// Even the address the player itself sent is asked about when the move comes: "load" gives no
// leave, and "go 1" follows only from "allow 1". The steps between the answer and the finished
// load write nothing to the log.
TEST_F(Guard, TheFirstLoadIsTheBooksToAllowAndTheLoadedPageIsTold) {
    guard.command("load " + kOwn);
    guard.navigation(1, {.url = kOwn});
    EXPECT_EQ(view.take(), (Strings{"load " + kOwn, "said navigate 1 " + kOwn}));
    guard.command("allow 1");
    guard.mainLoadStarted();
    EXPECT_TRUE(guard.mainResponse(kOwn));
    guard.mainLoadCommitted();
    guard.mainLoadFinished(kOwn);
    EXPECT_EQ(view.take(), (Strings{"go 1", "said loaded " + kOwn}));
    EXPECT_EQ(guard.openQuestions(), 0u);
}

// A gesture makes a move "clicked", whatever its kind. Without one, links, history moves and
// reloads are asked about as "navigate", and so is a move of no given kind to the page's own
// address. One to a different address is taken for an inner frame's and let go.
TEST_F(Guard, WhichMovesTheBookIsAskedAboutAndWhichTheReadersClickMade) {
    struct Case {
        const char* what;
        Navigation move;
        // Decides the redirects: while the main frame loads, a redirect is taken for the page's
        // and asked about; with no load under way it is an inner frame's and goes. A plain frame
        // move goes either way.
        bool duringLoad;   // the main frame is loading, not yet committed
        const char* said;  // how the book is asked; null: it is not
    };
    // Begins with the page's own address but is not equal to it, which is not enough to make a
    // move the page's.
    const std::string frame = "https://books.example.org/en/credits/slug/frame.html";
    const std::string other = "https://elsewhere.example.com/";
    const Case cases[] = {
        {"a link clicked", {.kind = NavigationKind::link, .userGesture = true, .url = other}, false, "clicked"},
        {"a link followed by a script", {.kind = NavigationKind::link, .url = other}, false, "navigate"},
        {"a form sent", {.kind = NavigationKind::form, .userGesture = true, .url = other}, false, "clicked"},
        {"back in the page's history", {.kind = NavigationKind::backForward, .url = other}, false, "navigate"},
        {"a reload", {.kind = NavigationKind::reload, .url = kOwn}, false, "navigate"},
        {"a moved page's redirect", {.redirect = true, .url = other}, true, "navigate"},
        {"a script moving the page on a click", {.userGesture = true, .url = other}, false, "clicked"},
        {"the player's own address again", {.url = kOwn}, false, "navigate"},
        {"an inner frame loading", {.url = frame}, false, nullptr},
        {"an inner frame loading while the page loads", {.url = frame}, true, nullptr},
        {"an inner frame's redirect", {.redirect = true, .url = frame}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A guard for each case, or the question numbers would run on and one case's unfinished
        // load would reach into the next.
        webhelper::PageGuard page(view);
        open(page, view);
        if (c.duringLoad) page.mainLoadStarted();
        page.navigation(7, c.move);
        EXPECT_EQ(view.take(),
                  c.said ? Strings{"said " + std::string(c.said) + " 2 " + std::string(c.move.url)} : Strings{"go 7"});
    }
}

TEST_F(Guard, AnswersLetTheMoveGoOrKeepThePageWhereItIs) {
    opened();
    guard.navigation(2, {.kind = NavigationKind::link, .userGesture = true, .url = "https://elsewhere.example.com/"});
    guard.navigation(3, {.kind = NavigationKind::link, .userGesture = true, .url = kOwn});
    view.take();
    // Each answer goes to its own question, whatever the order; others are ignored.
    for (const char* line : {"allow 3", "allow 3", "deny 9", "allow x", "deny 2", "wave 1"}) guard.command(line);
    // Two lines from six commands: the first "allow 3" closes its question, so the second finds
    // none; 9 was never asked, x is no number and "wave" is no command.
    EXPECT_EQ(view.take(), (Strings{"go 3", "stay 2"}));
    EXPECT_EQ(guard.openQuestions(), 0u);
}

// A script's plain move looks like an inner frame's, so it gets its "go" at once. Only the main
// frame's response to an address nobody allowed gives it away: mainResponse returns false and the
// question is raised then.
TEST_F(Guard, AScriptMovingTheMainFrameUnaskedIsTurnedAwayTillTheBookAllowsIt) {
    opened();
    const std::string there = "https://books.example.org/en/news/";
    guard.navigation(2, {.url = there});  // taken for an inner frame's
    guard.mainLoadStarted();
    EXPECT_FALSE(guard.mainResponse(there));
    EXPECT_EQ(view.take(), (Strings{"go 2", "said navigate 2 " + there}));
    // Move 2 was decided long before, so there is nothing left to let go: leave is given by a
    // fresh "load", which comes back as move 3 and is asked about in its turn.
    guard.command("allow 2");  // loaded again, now with the book's leave
    EXPECT_EQ(view.take(), (Strings{"load " + there}));
    guard.navigation(3, {.url = there});
    guard.command("allow 3");
    guard.mainLoadStarted();
    EXPECT_TRUE(guard.mainResponse(there + "#top")) << "a request carries no fragment";
    EXPECT_EQ(view.take(), (Strings{"said navigate 3 " + there, "go 3"}));
    // Denied, it stays away: the book loads its own page instead.
    guard.navigation(4, {.url = "https://elsewhere.example.com/"});
    // No mainLoadStarted came before this one: the response alone is enough to find the move out.
    EXPECT_FALSE(guard.mainResponse("https://elsewhere.example.com/"));
    guard.command("deny 4");
    // The denial adds no "stay 4", since the move already had its "go"; the refused response is
    // what stopped it.
    EXPECT_EQ(view.take(), (Strings{"go 4", "said navigate 4 https://elsewhere.example.com/"}));
}

TEST_F(Guard, NoWindowOpensAndTheBookHearsWhereItWouldHaveLed) {
    opened();
    guard.navigation(2, {.kind = NavigationKind::link, .userGesture = true, .newWindow = true, .url = kOwn});
    // Adds no line: the window was refused before the question was told, so leave neither reverses
    // the "stay" nor loads the address in the page.
    guard.command("allow 2");
    guard.navigation(3, {.kind = NavigationKind::other, .newWindow = true, .url = kOwn});  // a script's window.open
    EXPECT_EQ(view.take(), (Strings{"stay 2", "said clicked 2 " + kOwn, "stay 3", "said navigate 3 " + kOwn}));
}

TEST_F(Guard, AddressesNoLineCanCarryStayAwayUnasked) {
    opened();
    // Sent as it is, the newline would end the line early and leave "allow 1" standing as a line
    // of its own.
    guard.navigation(2, {.kind = NavigationKind::link, .userGesture = true, .url = "https://a/\nallow 1"});
    // Over the limit by the address alone, as kMaxLine letters follow the prefix.
    guard.navigation(3, {.kind = NavigationKind::link, .url = "data:text/html," + std::string(webproto::kMaxLine, 'x')});
    EXPECT_EQ(view.take(), (Strings{"stay 2", "stay 3"}));
}

TEST_F(Guard, OnlyWebAddressesAreLoaded) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "about:blank", ""}) guard.command(
        std::string("load ") + url);
    // One error for each of the four addresses, the empty one included, and no "load" among them.
    EXPECT_EQ(view.take(), Strings(4, "said error other not a web address"));
}

// An early "show" is remembered: the first area gives "place" and then "show", a later one only
// "place".
TEST_F(Guard, TheWindowShowsOnlyOncePlaced) {
    guard.command("show");
    EXPECT_TRUE(view.take().empty());
    guard.command("area 0 0 1280 720");
    guard.command("area 10 20 1280 720");
    guard.command("area 10 20 0 720");  // no size: ignored
    EXPECT_EQ(view.take(), (Strings{"place 0 0 1280 720", "show", "place 10 20 1280 720"}));

    // The other order, on a guard that has no area yet; the second "show" adds no line.
    webhelper::PageGuard placedFirst(view);
    placedFirst.command("area 0 0 800 600");
    placedFirst.command("show");
    placedFirst.command("show");
    EXPECT_EQ(view.take(), (Strings{"place 0 0 800 600", "show"}));
}

TEST_F(Guard, AnUnaskedMoveThatCannotReachItsServerIsAskedAboutNotAFailureOfThePage) {
    opened();
    const std::string there = "http://127.0.0.2:8080/elsewhere";
    guard.navigation(2, {.url = there});  // taken for an inner frame's
    guard.mainLoadStarted();
    // Here the failure gives the move away, as the response does elsewhere: the address is not one
    // the book allowed, so question 2 is raised and the error's text is not passed on.
    guard.mainLoadFailed(there, "io", "Could not connect to 127.0.0.2: Connection refused");
    guard.command("deny 2");
    EXPECT_EQ(view.take(), (Strings{"go 2", "said navigate 2 " + there}));
    // The page's own address failing is the page's failure.
    guard.mainLoadFailed(kOwn, "io", "Could not connect to 127.0.0.1: Connection refused");
    EXPECT_EQ(view.take(), (Strings{"said error io Could not connect to 127.0.0.1: Connection refused"}));
}

TEST_F(Guard, FailuresAndKeysAreTold) {
    opened();
    guard.ready();
    guard.alive();
    guard.mainLoadFailed(kOwn, "io", "Could not connect to 127.0.0.1: Connection refused");
    // A failure with no address is told as an error too, though it does not match the page's own.
    guard.mainLoadFailed("", "other", "the page's process ended");
    guard.backPressed();
    EXPECT_EQ(view.take(), (Strings{"said ready", "said alive",
                                    "said error io Could not connect to 127.0.0.1: Connection refused",
                                    "said error other the page's process ended", "said back"}));
}

}  // namespace
