// The credits and more-apps web pages: opening, the location rules, load errors
// and the offline message, and the Back key.
#include "fixture.h"

namespace {

using covertest::Book;
using covertest::kToMainPage;

// The address is held as a pointer to a member rather than a string, because the globals can be
// read only once a book has been launched.
struct Page {
    const char* button;  // under the cover's menu buttons
    const char* scene;
    std::string book::StoryGlobals::*own;
};
const Page kPages[] = {{"btn_credits", "CREDITS", &book::StoryGlobals::link_credits},
                       {"moreapps_btn", "MOREAPPS", &book::StoryGlobals::link_moreapps}};

class WebPages : public Book {
protected:
    // Reaches the page from the main page; returns where the trace stood then.
    std::size_t openPage(const Page& p, rt::DeviceInfo device = {}) {
        // Each call starts a new book, so the cases in a loop share no page, handler or trace.
        // Checks on the returned offset see what happened after the page opened.
        launch(std::move(device));
        EXPECT_EQ(run(std::string(kToMainPage) + "press transizione.content_btn_credits_52." + p.button +
                      "\nwait frames 1\nexpect scene " + p.scene + "\n"),
                  0)
            << errors.str();
        own = globals().*p.own;
        return traceText.str().size();
    }
    // Address of the page opened last. It is empty until openPage has run, so expected text must
    // be built from it after that call.
    std::string own;
};

TEST_F(WebPages, OpeningCoversTheWholeScreenAt60FramesAndHidesTheOfflineMessage) {
    rt::DeviceInfo wide;
    wide.screenWidth = 1280;
    wide.screenHeight = 720;
    for (const Page& p : kPages) {
        SCOPED_TRACE(p.scene);
        openPage(p, wide);
        const std::string t = traceText.str();
        // Each later search starts at the scene line, so a frame rate set during the launch is not
        // mistaken for the page's own. The rate must be 60 before the address is loaded.
        const std::size_t scene = t.find(std::string("scene ") + p.scene);
        EXPECT_LT(scene, t.find("fps 60", scene)) << t;
        EXPECT_LT(t.find("fps 60", scene), t.find("web load " + own + "\n", scene)) << t;
        // The screen is 1365.33 stage units wide, its left edge 170.67 left of the stage.
        const auto& calls = session->web().calls();
        // The size is checked before the calls are indexed. The order is create, show, set the
        // area, then load, and nothing else may touch the view.
        ASSERT_EQ(calls.size(), 4u);
        EXPECT_EQ(calls[0].what, "create");
        EXPECT_EQ(calls[1].what, "show");
        EXPECT_EQ(calls[2].what, "area");
        // Compared as text down to the last digit, so even a reordered calculation that rounds
        // differently shows up here.
        EXPECT_EQ(calls[2].detail, "-170.66666666666663 0 1365.3333333333333 768");
        EXPECT_EQ(calls[3].detail, own);
        EXPECT_FALSE(clip("mc_messaggio_errore")->visible());
    }
}

TEST_F(WebPages, OwnAddressStaysOtherAddressesGoToTheBrowserAndThePageReloads) {
    struct Case {
        std::string location;  // "" stands for the page's own address
        const char* browser;   // the browser trace expected, or nothing
    };
    // The location is compared with the page's own address exactly. A match is left alone;
    // anything else is handed to the browser, which may refuse it, and in either case the page
    // loads its own address again.
    const Case cases[] = {
        {"", nullptr},
        {"https://elsewhere.example.com/page?x=1", "browser open https://elsewhere.example.com/page?x=1"},
        // A redirect to another form of its own address counts as leaving it.
        {"OWN_UPPER", "browser open "},
        {"javascript:alert(1)", "browser refused javascript:alert(1)"},
    };
    for (const Page& p : kPages) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(p.scene) + " " + c.location);
            const std::size_t from = openPage(p);
            // This has to follow openPage, which fills in the address that the empty case and the
            // OWN_UPPER marker are built from.
            std::string where = c.location.empty() ? own : c.location;
            if (c.location == "OWN_UPPER") where = own.substr(0, own.size() - 1);  // without its last slash
            ASSERT_EQ(run("web-location " + where + "\nwait frames 2\nexpect scene " + p.scene + "\n"), 0)
                << errors.str();
            const std::string t = traceAfter(from);
            if (!c.browser) {
                EXPECT_EQ(t.find("browser"), std::string::npos) << t;
                EXPECT_EQ(t.find("web load"), std::string::npos) << t;
                continue;
            }
            // Exactly one of each over two frames: the reload must not itself count as a new
            // departure and start a loop. The view stays open throughout.
            EXPECT_EQ(count(t, c.browser), 1u) << t;
            EXPECT_EQ(count(t, "web load " + own + "\n"), 1u) << t;
            EXPECT_EQ(t.find("web close"), std::string::npos) << t;
        }
    }
}

// A page whose script sends it elsewhere every 5 ms, for three seconds, with
// the device's browser a stand-in that writes down what it is handed. Among the
// page's own moves the reader follows four links (web-location).
TEST_F(WebPages, APageMovingByItselfEveryFewMillisecondsIsNeverHandedOnAndClicksAtMostOnceASecond) {
    struct Click {
        int ms;
        const char* url;
        bool handedOn;
    };
    const Click clicks[] = {
        {400, "https://elsewhere.example.com/a", true},
        {900, "https://elsewhere.example.com/b", false},  // half a second after the one before
        {1400, "https://elsewhere.example.com/c", true},  // a second on, to the tick
        {1450, "https://elsewhere.example.com/d", false},
    };
    for (const Page& p : kPages) {
        SCOPED_TRACE(p.scene);
        const std::size_t from = openPage(p);
        const std::size_t callsBefore = session->web().calls().size();
        // The page runs at 60 frames a second: a tick is 50/3 ms.
        std::string script;
        int tick = 0, moves = 0;
        for (int ms = 0; ms < 3000; ms += 5) {
            for (; tick < ms * 3 / 50; ++tick) script += "wait frames 1\n";
            script += "web-unasked https://ads.example.net/" + std::to_string(ms) + "\n";
            ++moves;
            for (const Click& c : clicks)
                if (c.ms == ms) script += std::string("web-location ") + c.url + "\n";
        }
        ASSERT_EQ(run(script + "wait frames 1\nexpect scene " + p.scene + "\n"), 0) << errors.str();

        std::vector<std::string> handed, expected;
        for (std::size_t i = callsBefore; i < session->web().calls().size(); ++i)
            if (session->web().calls()[i].what == "external") handed.push_back(session->web().calls()[i].detail);
        for (const Click& c : clicks)
            if (c.handedOn) expected.emplace_back(c.url);
        EXPECT_EQ(handed, expected);
        const std::string t = traceAfter(from);
        EXPECT_EQ(count(t, "browser open"), expected.size()) << t.substr(0, 2000);
        // Every move, followed or not, brings the page back to its own address.
        EXPECT_EQ(count(t, "web load " + own + "\n"), static_cast<std::size_t>(moves) + std::size(clicks));
        EXPECT_EQ(count(t, "web close"), 0u);
    }
}

TEST_F(WebPages, ExitAddressAndBackKeyReturnToTheMainPageAt30AndBackIsNoLongerHeld) {
    // The script fills in the exit address when it runs. Both ways out must behave alike, so they
    // share the checks below.
    for (const char* leave : {"web-location ${link_exit}\n", "key back\n"}) {
        for (const Page& p : kPages) {
            SCOPED_TRACE(std::string(p.scene) + " " + leave);
            const std::size_t from = openPage(p);
            ASSERT_EQ(run(std::string(leave) + "wait frames 1\nexpect scene COPERTINA\nexpect label . torna_main\n"
                                               "wait frame transizione 415\nwait stopped transizione\n"),
                      0)
                << errors.str();
            std::string t = traceAfter(from);
            // The view is closed once and the rate goes back to 30 before the cover scene is
            // entered. No "back default" may appear, since the page has to use up the key press
            // itself; otherwise the device would act on it too.
            EXPECT_EQ(count(t, "web close"), 1u) << t;
            EXPECT_LT(t.find("fps 30"), t.find("scene COPERTINA")) << t;
            EXPECT_EQ(t.find("back default"), std::string::npos) << t;
            EXPECT_EQ(t.find("browser"), std::string::npos) << t;
            EXPECT_EQ(session->stage().frameRate(), 30);
            // Later, in a chapter, Back does what the device does.
            const std::size_t later = traceText.str().size();
            ASSERT_EQ(run("scene 01_SC01_MURETTO\nkey back\nwait frames 2\nexpect scene 01_SC01_MURETTO\n"), 0)
                << errors.str();
            // A handler still held from the page would swallow this key, and the device's own
            // action would be missing from the trace.
            EXPECT_NE(traceAfter(later).find("back default"), std::string::npos);
        }
    }
}

TEST_F(WebPages, LoadErrorShowsTheOfflineMessageWhosePressReturnsToTheCover) {
    // Both kinds of error lead to the same result: the view is closed at once, but the scene
    // stays, now with the message visible.
    for (const char* kind : {"io", "other"}) {
        for (const Page& p : kPages) {
            SCOPED_TRACE(std::string(p.scene) + " " + kind);
            const std::size_t from = openPage(p);
            ASSERT_EQ(run(std::string("web-error ") + kind + "\nwait frames 1\nexpect scene " + p.scene + "\n"), 0)
                << errors.str();
            EXPECT_EQ(count(traceAfter(from), "web close"), 1u);
            EXPECT_TRUE(clip("mc_messaggio_errore")->visible());
            // A second mark, after the error, so that the rate check below looks at what follows
            // the press.
            const std::size_t pressed = traceText.str().size();
            ASSERT_EQ(run("press mc_messaggio_errore\nwait frames 1\nexpect scene COPERTINA\n"
                          "wait frame transizione 415\nwait stopped transizione\nkey back\nwait frames 1\n"),
                      0)
                << errors.str();
            const std::string t = traceAfter(pressed);
            // The frame rate stays at 60 until the main page sets it back.
            EXPECT_EQ(t.find("fps"), t.find("fps 30\n", t.find("scene COPERTINA"))) << t;
            EXPECT_EQ(session->stage().frameRate(), 30);
            EXPECT_NE(t.find("back default"), std::string::npos) << "the Back key handler went with the page";
        }
    }
}

TEST_F(WebPages, ASceneChangeClosesThePageItsSceneOpened) {
    // Left by a jump, shown or after a load error: no link goes to the browser,
    // neither the exit address nor the Back key pulls the reader to the cover.
    for (const char* before : {"", "web-error other\nwait frames 1\n"}) {
        for (const Page& p : kPages) {
            SCOPED_TRACE(std::string(p.scene) + (*before ? " after a load error" : ""));
            openPage(p);
            ASSERT_EQ(run(before), 0) << errors.str();
            const std::size_t from = traceText.str().size();
            // The jump comes first, then everything that could still reach the old page: a link,
            // the exit address, an error and the Back key. The reader must stay in the chapter.
            ASSERT_EQ(run("scene 07_SC04_FIUME\nwait frames 5\nweb-location https://elsewhere.example/\n"
                          "web-location ${link_exit}\nweb-error\nkey back\nwait frames 5\n"
                          "expect scene 07_SC04_FIUME\n"),
                      0)
                << errors.str();
            const std::string t = traceAfter(from);
            // After a load error the view is already gone, so the jump has nothing to close and a
            // second close would be wrong.
            EXPECT_EQ(count(t, "web close"), *before ? 0u : 1u) << t;
            EXPECT_EQ(t.find("browser open"), std::string::npos) << t;
            EXPECT_NE(t.find("back default"), std::string::npos) << t;
            // The rate must be back at 30 before the chapter's first sound, or its animation would
            // start at the page's speed.
            EXPECT_LT(t.find("fps 30\n"), t.find("sound play")) << "the page's 60 frames went with it\n" << t;
            EXPECT_EQ(session->stage().frameRate(), 30);
        }
    }
}

TEST_F(WebPages, AnEventQueuedForAPageThatALaterJumpClosedFindsNoPage) {
    // The load error arrives at the next tick, after the jump has taken the page away.
    launch();
    // There is no wait between an event and the jump after it, so each event is still queued when
    // its page goes. The first round queues an error, the second a link.
    ASSERT_EQ(run("scene MOREAPPS\nweb-error other\nscene COPERTINA\nwait frames 3\n"
                  "scene CREDITS\nweb-location https://elsewhere.example/\nscene 01_SC01_MURETTO\nwait frames 3\n"),
              0)
        << errors.str();
    // One close for each jump. A late error that still acted on its page would add a third, and a
    // late link would open the browser.
    EXPECT_EQ(count("web close"), 2) << traced();
    EXPECT_FALSE(traces("browser open")) << traced();
}

TEST_F(WebPages, OpeningAPageAgainReplacesTheOneShown) {
    openPage(kPages[0]);
    const std::size_t from = traceText.str().size();
    // Entering the same scene again closes the first view, and Back closes its replacement, which
    // makes two closes. A view left behind by the first opening would show up as a missing close.
    ASSERT_EQ(run("scene CREDITS\nkey back\nwait frames 1\nexpect scene COPERTINA\n"), 0) << errors.str();
    const std::string t = traceAfter(from);
    EXPECT_EQ(count(t, "web close"), 2u) << t;
    // With both views closed, the stage must not hand out a stale pointer to either.
    EXPECT_EQ(session->stage().latestWebView(), nullptr);
}

TEST_F(WebPages, BackKeyAfterALoadErrorAlsoReturnsToTheCover) {
    openPage(kPages[0]);
    // The error closes the view but keeps the page's Back handler, which has to last until the
    // scene is left.
    ASSERT_EQ(run("web-error\nwait frames 1\nkey back\nwait frames 1\nexpect scene COPERTINA\n"
                  "wait frame transizione 415\n"),
              0)
        << errors.str();
    // The whole trace is searched: the one Back press was handled by the page and did not pass to
    // the device.
    EXPECT_EQ(traceText.str().find("back default"), std::string::npos);
}

}  // namespace
