// Web views (load, location events, errors, dispose) and the external browser.
#include <sstream>
#include <string>
#include <vector>

#include "tests/runtime/fixture.h"

namespace {

using namespace rtest;
using rt::EventType;
using Strings = std::vector<std::string>;

// Gives the tests a started stage on which Kid is placed on Root, and lets them drive web views
// through it. Results are read from the backend's calls in web.calls, the trace lines and the
// notes made by the listeners. Queued page events reach listeners only in tick(), so a test
// queues, ticks and then compares.
class Web : public StageTest {
protected:
    void SetUp() override {
        define(clipDef("Root", 2, {}, {place("kid", "Kid", 1, 1)}));
        define(clipDef("Kid", 1));
        start("Root");
        // Root is held still so that ticks deliver web events without moving it to frame 2, where
        // Kid is gone; the test about owners makes that move itself.
        root().stop();
        clearTrace();
    }
    // Notes every location and error event of `wv`, naming it by `as`.
    void watch(rt::WebView& wv, std::string as, rt::ClipId owner = {}) {
        // The listeners capture `as` by value because they run at later ticks, after watch has
        // returned. Notes from several views go into one list, so their order shows the order of
        // events across views.
        wv.addListener(EventType::locationChanging, owner, "changing",
                       [this, as](rt::Event& e) { note(as + " changing " + std::string(e.location)); });
        wv.addListener(EventType::locationChanged, owner, "changed",
                       [this, as](rt::Event& e) { note(as + " changed " + std::string(e.location)); });
        wv.addListener(EventType::webError, owner, "error",
                       [this, as](rt::Event& e) { note(as + " error " + std::string(e.errorKind)); });
    }
};

TEST_F(Web, CreateShowPlaceAndLoadReachTheBackendAndEveryLoadIsTraced) {
    rt::WebView& wv = stage().createWebView();
    wv.show();
    wv.setArea({10, 20, 300, 200.5});
    wv.load("https://example.org/a");
    wv.load("https://example.org/a");
    wv.load("http://example.org/b");
    EXPECT_EQ(wv.location(), "http://example.org/b");
    // The second load of the same address must reach the backend again and not be skipped as
    // already shown. Whole numbers are written without decimals, so 300 stays "300" beside
    // "200.5".
    EXPECT_EQ(web.calls, (Strings{"create 1", "show 1", "area 1 10 20 300 200.5", "load 1 https://example.org/a",
                                  "load 1 https://example.org/a", "load 1 http://example.org/b"}));
    EXPECT_EQ(trace.of("web load"),
              (Strings{"https://example.org/a", "https://example.org/a", "http://example.org/b"}));
    EXPECT_EQ(stage().latestWebView(), &wv);
    EXPECT_EQ(stage().webView(wv.id()), &wv);
}

TEST_F(Web, ALocationMoveIsAnnouncedThenConfirmedAtTheNextTickBothTellingWhoMovedThePage) {
    rt::WebView& wv = stage().createWebView();
    wv.load("https://example.org/");
    watch(wv, "view");
    std::vector<rt::PageMove> who;
    for (EventType type : {EventType::locationChanging, EventType::locationChanged})
        wv.addListener(type, {}, "who", [&](rt::Event& e) { who.push_back(e.move); });
    stage().queueWebLocation("https://example.org/next", rt::PageMove::byReader);
    stage().queueWebLocation("https://example.org/later", rt::PageMove::byPage);
    // Queuing alone runs no listener. At the tick the first move finishes its changing and changed
    // pair before the second begins, so `who` receives reader, reader, page, page.
    EXPECT_TRUE(notes().empty());
    tick();
    EXPECT_EQ(notes(), (Strings{"view changing https://example.org/next", "view changed https://example.org/next",
                                "view changing https://example.org/later", "view changed https://example.org/later"}));
    EXPECT_EQ(who, (std::vector<rt::PageMove>{rt::PageMove::byReader, rt::PageMove::byReader, rt::PageMove::byPage,
                                              rt::PageMove::byPage}));
    EXPECT_EQ(wv.location(), "https://example.org/later");
}

TEST_F(Web, AReloadInsideTheChangingHandlerWins) {
    rt::WebView& wv = stage().createWebView();
    wv.load("https://example.org/home");
    // The load made here replaces the move being announced: the changing note still names the
    // elsewhere address, while the changed note and location() give home. The nested load
    // announces no changing event of its own, or the notes would hold a second one.
    wv.addListener(EventType::locationChanging, {}, "stay", [&](rt::Event& e) {
        if (e.location != "https://example.org/home") wv.load("https://example.org/home");
    });
    watch(wv, "view");
    stage().queueWebLocation("https://elsewhere.example/", rt::PageMove::byReader);
    tick();
    EXPECT_EQ(notes(),
              (Strings{"view changing https://elsewhere.example/", "view changed https://example.org/home"}));
    EXPECT_EQ(wv.location(), "https://example.org/home");
    EXPECT_EQ(trace.of("web load"), (Strings{"https://example.org/home", "https://example.org/home"}));
    // A move the handler lets through is taken.
    clearTrace();
    // The handler compares whole strings, so "#top" makes this address differ from home and home
    // is loaded once more.
    stage().queueWebLocation("https://example.org/home#top", rt::PageMove::byReader);
    tick();
    EXPECT_EQ(wv.location(), "https://example.org/home");  // the handler reloaded home again
    EXPECT_EQ(notes().back(), "view changed https://example.org/home");
}

TEST_F(Web, LoadErrorsCarryTheirKind) {
    rt::WebView& wv = stage().createWebView();
    watch(wv, "view");
    stage().queueWebError();
    stage().queueWebError("other");
    tick();
    EXPECT_EQ(notes(), (Strings{"view error io", "view error other"}));
    EXPECT_EQ(trace.of("web error"), (Strings{"io", "other"}));
}

TEST_F(Web, DisposeTakesTheViewAwayWithItsHandlers) {
    rt::WebView& wv = stage().createWebView();
    const rt::WebViewId id = wv.id();
    watch(wv, "view");
    wv.dispose();
    // A second dispose must do nothing: one close line and one backend call are expected for both.
    // The reference stays usable for disposed() and for calls that are then ignored, while a
    // lookup by id already gives null.
    wv.dispose();
    EXPECT_TRUE(wv.disposed());
    EXPECT_EQ(trace.of("web close"), (Strings{""}));
    EXPECT_EQ(web.calls, (Strings{"create 1", "dispose 1"}));
    wv.load("https://example.org/");  // ignored
    wv.show();
    watch(wv, "again");
    EXPECT_EQ(stage().webView(id), nullptr);
    EXPECT_EQ(stage().latestWebView(), nullptr);
    stage().queueWebLocation("https://example.org/", rt::PageMove::byReader);
    stage().queueWebError();
    tick(2);
    EXPECT_TRUE(notes().empty());
    EXPECT_EQ(web.calls.size(), 2u);
    EXPECT_TRUE(trace.of("web load").empty());
    EXPECT_TRUE(trace.of("web error").empty()) << "no page was there to fail";
}

TEST_F(Web, DisposingInsideTheChangingHandlerEndsTheEvent) {
    rt::WebView& wv = stage().createWebView();
    const rt::WebViewId id = wv.id();
    // Added before the listeners of watch, so it runs first in the dispatch. If dispose did not
    // end the dispatch, a "view changing" note would follow "closing".
    wv.addListener(EventType::locationChanging, {}, "close", [&](rt::Event&) {
        note("closing");
        wv.dispose();
    });
    watch(wv, "view");
    stage().queueWebLocation("https://example.org/", rt::PageMove::byReader);
    tick();
    // Disposing drops the view's handlers at once, like a clip leaving the stage:
    // the rest of this dispatch and the change that would follow do not run.
    EXPECT_EQ(notes(), (Strings{"closing"}));
    EXPECT_EQ(stage().webView(id), nullptr);
}

TEST_F(Web, EventsGoToTheNewestOpenView) {
    rt::WebView& first = stage().createWebView();
    rt::WebView& second = stage().createWebView();
    EXPECT_NE(first.id(), second.id());
    watch(first, "first");
    watch(second, "second");
    // An event is queued without naming a view. The first error goes to the second view, and once
    // that one is disposed the next error falls to the first.
    stage().queueWebError();
    tick();
    second.dispose();
    stage().queueWebError();
    tick();
    EXPECT_EQ(notes(), (Strings{"second error io", "first error io"}));
}

TEST_F(Web, HandlersOwnedByAClipThatLeftDoNotRun) {
    rt::WebView& wv = stage().createWebView();
    // Two owners share one view. Moving Root to frame 2 takes Kid off the stage before the tick,
    // so only the listener owned by Root is left to run.
    watch(wv, "kid's", clip("kid").id());
    wv.addListener(EventType::webError, root().id(), "root's", noting("root's error"));
    root().holdAt(2);
    stage().queueWebError();
    tick();
    EXPECT_EQ(notes(), (Strings{"root's error"}));
}

TEST_F(Web, TheBrowserOpensOnlyHttpAndHttpsAddresses) {
    struct Row {
        std::string url;
        bool opens;
    };
    // The scheme must stand at the very start, with both slashes and at least one character after
    // it. A control character anywhere refuses the whole address, be it an ASCII byte, a C1
    // character in UTF-8 or a lone 0x9B. Literals such as "\x9b" "2J" are split because the hex
    // escape would otherwise take in the digit 2.
    const std::vector<Row> rows = {
        {"http://example.org", true},
        {"https://example.org/path?q=1#x", true},
        {"HTTP://EXAMPLE.ORG", true},  // the scheme in any case
        {"HtTpS://x", true},
        {"http://a b", true},  // anything after the scheme, spaces included, is the browser's business
        {"https://", false},   // nothing after the scheme
        {"http://", false},
        {"javascript:alert(1)", false},
        {"javascript://%0aalert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.org", false},
        {"mailto:someone@example.org", false},
        {"intent://x", false},
        {"", false},
        {" http://x", false},
        {"http:/x", false},
        {"httpx://x", false},
        {"//example.org", false},
        {"http://a\nb", false},
        {"http://a\rb", false},
        {"http://a\tb", false},
        {std::string("http://a\0b", 10), false},
        {"http://a\x7f", false},
        {"http://\x1b[2J", false},
        {"http://a\xc2\x9b" "2J", false},  // U+009B, the C1 escape
        {"http://a\x9b" "2J", false},       // a lone 0x9B byte
        {"http://a\xc2\x85", false},        // U+0085, next line
        {"http://caf\xc3\xa9.example/\xc4\x9b", true},  // letters beyond ASCII are fine
    };
    Strings external;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.url);
        EXPECT_EQ(rt::isWebAddress(r.url), r.opens);
        // Opened or refused, a call adds exactly one trace line; the count taken first proves that
        // the last line belongs to this call.
        const std::size_t before = trace.lines.size();
        stage().openBrowser(r.url);
        ASSERT_EQ(trace.lines.size(), before + 1);
        EXPECT_EQ(trace.lines.back().kind, r.opens ? "browser open" : "browser refused");
        if (r.opens) external.push_back("external " + r.url);
    }
    EXPECT_EQ(web.calls, external);
}

TEST_F(Web, AnAddressWithControlCharactersCannotBreakTheTraceIntoSeveralLines) {
    std::ostringstream out;
    rt::StreamTrace file(out);
    rt::Stage s(rt::Services{assets, factory, sound, web, store, random, device, file, {}});
    ASSERT_TRUE(s.start("Root"));
    const std::string before = out.str();
    s.openBrowser("http://a\n0 browser open http://evil.example");
    s.openBrowser("javascript:x\r\nmore");
    s.createWebView().load("https://example.org/\n1 app activate");
    std::string added = out.str().substr(before.size());
    // Three calls must add three line ends. An unescaped break in the first address would add a
    // fourth and make its "0 browser open" part look like a record of its own.
    int lines = 0;
    for (char ch : added) lines += ch == '\n';
    EXPECT_EQ(lines, 3) << added;
}

TEST_F(Web, TheTraceEscapesC1ControlsAndPercentSoThatItReadsBackExactly) {
    rt::WebView& wv = stage().createWebView();
    // The percent sign is escaped too, so an address that already holds "%0A" is traced as "%250A"
    // and cannot be taken for an escaped line break. U+009B becomes %C2%9B, the lone byte %9B.
    wv.load("https://example.org/a%0Ab\xc2\x9b" "c\x9b" "d");
    stage().openBrowser("https://example.org/100%");
    EXPECT_EQ(trace.of("web load"), (Strings{"https://example.org/a%250Ab%C2%9Bc%9Bd"}));
    EXPECT_EQ(trace.of("browser open"), (Strings{"https://example.org/100%25"}));
}

}  // namespace
