/*
 * Drives web::BrowserWeb with a recorder in the page's place, so that what it asks of the browser
 * can be compared as lines of text in call order. Requests go down from an rt::WebView, or from
 * the object itself, into the fake page's list. What the page tells goes up through frameLoaded
 * and closePressed, and is checked at the book's listeners after a tick. The fixture joins the two
 * ends: the stage is started with the web object, which is then attached to that stage and given a
 * layout before a test makes a view.
 */
#include "platform/web/browser_web.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/trace.h"
#include "tests/sdl/test_stage.h"

namespace {

class FakePage final : public web::PageFrames {
public:
    std::vector<std::string> calls;
    // Read anew at each online() call, so a test can cut the connection for one load and restore
    // it for the next.
    bool isOnline = true;
    void place(rt::WebViewId id, const web::CssRect& a) override {
        calls.push_back("place " + std::to_string(id) + " " + rt::formatNumber(a.x) + " " + rt::formatNumber(a.y) +
                        " " + rt::formatNumber(a.width) + " " + rt::formatNumber(a.height));
    }
    void load(rt::WebViewId id, std::string_view url) override {
        calls.push_back("load " + std::to_string(id) + " " + std::string(url));
    }
    void remove(rt::WebViewId id) override { calls.push_back("remove " + std::to_string(id)); }
    void openTab(std::string_view url) override { calls.push_back("tab " + std::string(url)); }
    bool online() const override { return isOnline; }
};

class BrowserWebTest : public ::testing::Test {
protected:
    // The order matters: the stage handed to attach is read from t, which start has to fill first.
    void SetUp() override {
        t.start({}, {}, &web);
        web.attach(t.stage.get());
        // A 4:3 tablet page, 2048 x 1536 device pixels at two a CSS pixel.
        web.setLayout(rt::computeScaling(2048, 1536), 0.5);
    }
    // Arms every kind of web view event on the view, logging what arrives.
    rt::WebView& view() {
        rt::WebView& v = t.stage->createWebView();
        for (rt::EventType type : {rt::EventType::locationChanging, rt::EventType::locationChanged, rt::EventType::webError})
            v.addListener(type, {}, "log", [this, type](rt::Event& e) {
                events.push_back(std::string(rt::eventTypeName(type)) + " " + std::string(e.location) +
                                 std::string(e.errorKind));
            });
        return v;
    }
    void tick() { t.stage->tick(1.0 / 30); }

    FakePage page;
    // Built on page and handed to t's stage by pointer, so it stands between them: members are
    // destroyed in reverse, t first, then web, then page.
    web::BrowserWeb web{page};
    sdltest::TestStage t;
    std::vector<std::string> events;
};

// In the first layout stage units and CSS pixels agree, so -100 and 1224 come out unchanged. In
// the second, 768 units of height fill 1024 pixels, a scale of 4/3, and 1224 becomes 1632.
TEST_F(BrowserWebTest, AFrameCoversTheStageAreaItIsGivenAndFollowsTheLayout) {
    rt::WebView& v = view();
    v.setArea({-100, 0, 1224, 768});  // wider than the stage: the screen of a wider page
    EXPECT_TRUE(page.calls.empty());  // nothing shows before show()
    v.show();
    v.load("https://books.example.org/en/credits/cats/");
    // The same page laid out again at 1366 x 1024 CSS pixels, one device pixel each.
    web.setLayout(rt::computeScaling(1366, 1024), 1);
    // The layout set after this adds no line: a disposed view's frame is no longer placed.
    v.dispose();
    web.setLayout(rt::computeScaling(2048, 1536), 0.5);
    const rt::StageScaling wide = rt::computeScaling(1366, 1024);
    EXPECT_EQ(page.calls, (std::vector<std::string>{
                              "place 1 -100 0 1224 768",
                              "load 1 https://books.example.org/en/credits/cats/",
                              "place 1 " + rt::formatNumber(-100 * wide.scale + wide.offsetX) + " 0 " +
                                  rt::formatNumber(1224 * wide.scale) + " 1024",
                              "remove 1",
                          }));
}

TEST_F(BrowserWebTest, AFrameThatTellsItsAddressMovesTheBooksWebView) {
    rt::WebView& v = view();
    v.show();
    v.load("https://books.example.org/en/credits/cats/");
    web.frameLoaded(v.id(), "https://books.example.org/exit", rt::PageMove::byReader);
    web.frameLoaded(v.id(), "", rt::PageMove::byReader);  // another site's page: the browser tells nothing
    web.frameLoaded(99, "https://elsewhere.example.org/", rt::PageMove::byReader);  // no such frame
    tick();
    EXPECT_EQ(events, (std::vector<std::string>{"locationChanging https://books.example.org/exit",
                                                "locationChanged https://books.example.org/exit"}));
    // Neither the empty address nor the unknown frame has replaced it.
    EXPECT_EQ(v.location(), "https://books.example.org/exit");
}

TEST_F(BrowserWebTest, TheBookHearsWhetherTheReaderClickedInThePageBeforeItMoved) {
    rt::WebView& v = view();
    std::vector<rt::PageMove> who;
    v.addListener(rt::EventType::locationChanging, {}, "who", [&](rt::Event& e) { who.push_back(e.move); });
    // The view is never shown here: a load is enough for its frame's moves to be heard.
    v.load("https://books.example.org/en/credits/cats/");
    web.frameLoaded(v.id(), "https://books.example.org/en/news/", rt::PageMove::byPage);
    web.frameLoaded(v.id(), "https://books.example.org/en/shop/", rt::PageMove::byReader);
    tick();
    EXPECT_EQ(who, (std::vector<rt::PageMove>{rt::PageMove::byPage, rt::PageMove::byReader}));
}

// The error kind tells the causes apart, io for no connection and other for a scheme that is not
// the web's. The connection is back before the last two loads, so they fail for their address
// alone.
TEST_F(BrowserWebTest, OfflineOrNotAWebAddressTheLoadFailsAtOnce) {
    rt::WebView& v = view();
    page.isOnline = false;
    v.load("https://books.example.org/en/credits/cats/");
    page.isOnline = true;
    v.load("javascript:alert(1)");
    v.load("file:///etc/passwd");
    tick();
    EXPECT_EQ(events, (std::vector<std::string>{"webError io", "webError other", "webError other"}));
    EXPECT_TRUE(page.calls.empty());
}

TEST_F(BrowserWebTest, OnlyWebAddressesOpenATab) {
    // The last address has a web scheme but carries an escape character, so the scheme by itself
    // does not let it through.
    for (const char* url : {"https://example.org/a", "http://example.org/b", "javascript:alert(1)", "mailto:x@y",
                            "https://example.org/\x1b[2J"})
        web.openExternal(url);
    EXPECT_EQ(page.calls, (std::vector<std::string>{"tab https://example.org/a", "tab http://example.org/b"}));
}

TEST_F(BrowserWebTest, TheCloseButtonIsTheBackKeyWhileAPageIsShown) {
    std::vector<std::string> keys;
    t.stage->addListener(rt::EventType::keyDown, {}, "log", [&](rt::Event&) { keys.push_back("back"); });
    web.closePressed();  // no page: nothing to close
    tick();
    // The listener was already in place, so an empty list means that no key was sent.
    EXPECT_TRUE(keys.empty());
    rt::WebView& v = view();
    v.show();
    web.closePressed();
    tick();
    EXPECT_EQ(keys, (std::vector<std::string>{"back"}));
}

}  // namespace
