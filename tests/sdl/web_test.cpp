/*
 * Runs sdl::DesktopWeb against real child processes: shell scripts written to a temporary
 * directory take the place of the opener and of the page helper. Opener scripts leave their
 * arguments in a file, which the tests wait for and compare. Helper scripts talk over fd 3; what
 * they say surfaces as view and stage events while the stage is ticked, and the listeners set up
 * in open() collect it in notes. What the player says back can be read from a file the script
 * fills. Both directions are asynchronous, so the tests poll with a limit before comparing. The
 * web object is created before the stage and attached once the stage has started.
 */
#include "platform/sdl/web.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "test_stage.h"

namespace {

TEST(DesktopWeb, EveryLoadComesBackAsAnOfflineError) {
    sdl::DesktopWeb web("true");
    sdltest::TestStage t;
    t.start({}, {}, &web);
    web.attach(t.stage.get());
    std::vector<std::string> errors;
    rt::WebView& view = t.stage->createWebView();
    view.addListener(rt::EventType::webError, {}, "err", [&](rt::Event& e) { errors.emplace_back(e.errorKind); });
    view.load("http://example.org/credits/");
    // One tick is enough for the error to be delivered, and the exact comparison below also rules
    // out a second one.
    t.stage->tick(1.0 / 60);
    EXPECT_EQ(errors, (std::vector<std::string>{"io"}));
}

// The opener is a script that writes down the arguments it got, one per line.
class OpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        script_ = dir_.path() / "opener";
        out_ = dir_.path() / "args";
        // The arguments go to a .tmp file that is then renamed, so the final name appears only
        // with its whole content. Written directly, the file could be seen by written() while
        // still half full. The first line is the argument count, which tells one argument with a
        // space from two.
        std::ofstream(script_) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '"
                               << out_.string() << ".tmp' && mv '" << out_.string() << ".tmp' '" << out_.string()
                               << "'\n";
        ::chmod(script_.c_str(), 0755);
    }

    // What the opener wrote, once it has finished (it runs on its own).
    std::string written() {
        // Waits up to about 10 s (500 times 20 ms). If the file never appears the stream does not
        // open and the result is empty, so the caller's comparison fails rather than the test
        // hanging.
        for (int i = 0; i < 500 && !std::filesystem::exists(out_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(out_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    sdltest::TempDir dir_;
    std::filesystem::path script_, out_;
};

TEST_F(OpenerTest, TheAddressIsOneArgumentAndNoShellSeesIt) {
    sdl::DesktopWeb web(script_.string());
    // The space would split the address in an unquoted command line, and the semicolon, $(id) and
    // backquotes would each run something in a shell. A leading count of 1 and the unchanged text
    // show that none of that happened; a file named pwned would show that touch ran.
    const std::string url = "https://example.org/a b;touch pwned&x=$(id)`id`";
    web.openExternal(url);
    EXPECT_EQ(written(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
}

TEST_F(OpenerTest, OnlyWebAddressesAreOpened) {
    sdl::DesktopWeb web(script_.string());
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "-oProxyCommand=x", "", "https://"})
        web.openExternal(url);
    // Checked before the accepted address is opened, since that one does start a process. The list
    // includes an option-like string, an empty one and a scheme with no host; the upper-case HTTP
    // afterwards shows that the scheme's case does not matter.
    EXPECT_EQ(web.running(), 0u);
    web.openExternal("HTTP://example.org/");
    EXPECT_EQ(written(), "1\nHTTP://example.org/\n");
}

TEST(DesktopWeb, AMissingOpenerIsNotFatal) {
    sdl::DesktopWeb web("storybook-no-such-opener");
    web.openExternal("https://example.org/");
    EXPECT_EQ(web.running(), 0u);
}

// The player's side of the web view, with shell scripts in the helper's place,
// speaking its lines on fd 3 as storybook-web does.
class HelperTest : public ::testing::Test {
protected:
    const std::string own = "https://books.example.org/en/credits/slug/";

    // A helper whose body is `script`; $TOLD is a file where it may write what it hears.
    std::string helper(const std::string& script) {
        // Every script gets this same path, so a later call replaces the earlier helper.
        const std::filesystem::path p = dir_.path() / "helper";
        std::ofstream(p) << "#!/bin/sh\nTOLD='" << told().string() << "'\n" << script;
        ::chmod(p.c_str(), 0755);
        return p.string();
    }
    std::filesystem::path told() const { return dir_.path() / "told"; }

    // A stage whose page does what the book's does: another address loads its own
    // again; the errors and keys that reach it are noted.
    void open(const std::string& program) {
        // The old stage must go before web_ is replaced below, because it still polls the old web
        // object.
        t_.reset();
        // The limits are short so that the silent cases fail quickly, yet four times the 0.1 s at
        // which the scripts repeat their alive line.
        web_ = std::make_unique<sdl::DesktopWeb>("true", sdl::WebHelperOptions{.program = program,
                                                                               .startup = std::chrono::milliseconds(400),
                                                                               .silence = std::chrono::milliseconds(400)});
        t_ = std::make_unique<sdltest::TestStage>();
        t_->start({}, {}, web_.get());
        web_->attach(t_->stage.get());
        rt::WebView& view = t_->stage->createWebView();
        view_ = view.id();
        view.addListener(rt::EventType::locationChanging, {}, "where", [this](rt::Event& e) {
            notes.push_back((e.move == rt::PageMove::byReader ? "clicked " : "location ") + std::string(e.location));
            if (e.location == "https://books.example.org/exit") return t_->stage->webView(view_)->dispose();
            // The comparison ends the cycle: loading own reports own as a location in turn, which
            // must not cause another load.
            if (e.location != own) t_->stage->webView(view_)->load(own);
        });
        view.addListener(rt::EventType::webError, {}, "error",
                         [this](rt::Event& e) { notes.push_back("error " + std::string(e.errorKind)); });
        t_->stage->addListener(rt::EventType::keyDown, {}, "key", [this](rt::Event&) { notes.push_back("key back"); });
        view.show();
        view.load(own);
    }

    // Ticks on the real clock until `done` or a few seconds have gone.
    template <class Done>
    bool tickUntil(Done done) {
        // At least 5 s of sleeping in the worst case. The condition is evaluated once more on
        // return, so an effect of the last tick still counts.
        for (int i = 0; i < 500 && !done(); ++i) {
            t_->stage->tick(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }
    // Looks for the whole note among all those collected so far, so a test that opens several
    // pages clears notes first.
    bool noted(const std::string& note) {
        return tickUntil([&] { return std::find(notes.begin(), notes.end(), note) != notes.end(); });
    }
    std::string heard() {
        std::ifstream in(told());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Ticks on the real clock for `ms`.
    void tickFor(int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            t_->stage->tick(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    sdltest::TempDir dir_;
    std::unique_ptr<sdl::DesktopWeb> web_;  // outlives the stage, which polls it
    // Members are destroyed in reverse order, so standing after web_ makes the stage go first.
    std::unique_ptr<sdltest::TestStage> t_;
    rt::WebViewId view_ = 0;
    std::vector<std::string> notes;
};

TEST_F(HelperTest, AHelperThatFailsIsALoadErrorNeverAStuckPage) {
    struct Case {
        const char* what;
        std::string script;  // empty: no such program
    };
    const Case cases[] = {
        {"cannot start", ""},
        {"ends at once", "exit 0\n"},
        {"never speaks", "exec sleep 30\n"},
        {"falls silent", "echo ready >&3\nexec sleep 30\n"},
        {"sends an endless line", "echo ready >&3\nwhile :; do printf xxxxxxxxxxxxxxxx >&3; done\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        notes.clear();
        open(c.script.empty() ? (dir_.path() / "no-such-helper").string() : helper(c.script));
        ASSERT_TRUE(noted("error other")) << ::testing::PrintToString(notes);
        // The whole list is compared, so a failure reported twice, or along with a location, does
        // not pass.
        EXPECT_EQ(notes, (std::vector<std::string>{"error other"}));
        EXPECT_FALSE(web_->showing());
        // Whatever was left of it is ended.
        EXPECT_TRUE(tickUntil([&] { return web_->running() == 0; }));
        t_.reset();
        web_.reset();
    }
}

TEST_F(HelperTest, TheBooksAnswersAreWhatItMadeOfEachMove) {
    // The background loop copies each line from the player into the told file while the foreground
    // writes, both on the same fd 3.
    open(helper("echo ready >&3\n"
                "while read -r line; do echo \"$line\" >> \"$TOLD\"; done <&3 &\n"
                "echo 'navigate 1 " + own + "' >&3\n"
                "echo 'navigate 2 https://elsewhere.example.com/news' >&3\n"
                "echo 'clicked 3 https://elsewhere.example.com/more' >&3\n"
                "echo 'loaded " + own + "' >&3\n"
                "echo back >&3\n"
                "while echo alive >&3; do sleep 0.1; done\n"));
    ASSERT_TRUE(noted("key back")) << ::testing::PrintToString(notes);
    // Only the move the reader's click made reaches the book as the reader's.
    EXPECT_EQ(notes, (std::vector<std::string>{"location " + own, "location https://elsewhere.example.com/news",
                                               "clicked https://elsewhere.example.com/more", "key back"}));
    // The moves the book answered by loading its own page again are denied before that load.
    EXPECT_TRUE(tickUntil([&] { return heard().find("deny 3\nload " + own) != std::string::npos; })) << heard();
    EXPECT_NE(heard().find("deny 2\nload " + own), std::string::npos) << heard();
    EXPECT_TRUE(heard().starts_with("show\nload " + own + "\nallow 1\n")) << heard();
    EXPECT_NE(t_->traceText.str().find(" web loaded " + own + "\n"), std::string::npos) << t_->traceText.str();
    tickFor(1000);  // longer than it may be silent
    EXPECT_TRUE(web_->showing()) << "its alive lines keep it up";
}

TEST_F(HelperTest, ClosingThePageOrTheBookEndsTheHelper) {
    // Neither the socket's end nor SIGTERM ends this one.
    const std::string stubborn =
        helper("trap '' TERM PIPE\necho ready >&3\ntouch \"$TOLD\"\nwhile :; do echo alive >&3 2>/dev/null; sleep 0.1; done\n");
    // The script touches this file after setting its trap, so once it exists SIGTERM is already
    // ignored. Ending the helper sooner could kill it the easy way and prove nothing.
    const auto started = [&] { return std::filesystem::exists(told()); };
    open(stubborn);
    ASSERT_TRUE(tickUntil(started));
    EXPECT_TRUE(web_->showing());
    t_->stage->webView(view_)->dispose();
    // Disposing the view does not wait for the process: it still counts as running here, and the
    // ticks below see it gone.
    EXPECT_EQ(web_->running(), 1u);
    EXPECT_TRUE(tickUntil([&] { return web_->running() == 0; }));

    // Without this the file from the first run would make started true before the second helper
    // had set its trap.
    std::filesystem::remove(told());
    open(stubborn);
    ASSERT_TRUE(tickUntil(started));
    const auto start = std::chrono::steady_clock::now();
    // Unlike dispose(), destruction blocks until the helper is dealt with: over 1 s of grace for
    // one that ignores SIGTERM, but under 5 s in all.
    web_.reset();
    EXPECT_GT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << "it was given time";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(HelperTest, TheErrorsItReportsReachThePageWithTheirKind) {
    for (const char* kind : {"io", "other", "strange"}) {
        SCOPED_TRACE(kind);
        notes.clear();
        open(helper(std::string("echo ready >&3\necho 'error ") + kind +
                    " Could not connect' >&3\nwhile echo alive >&3; do sleep 0.1; done\n"));
        ASSERT_TRUE(tickUntil([&] { return !notes.empty(); }));
        // A kind of "io" passes through unchanged, while "strange" arrives as "other". The message
        // text after the kind is not part of errorKind.
        EXPECT_EQ(notes, (std::vector<std::string>{std::string("error ") + (kind == std::string("io") ? "io" : "other")}));
        t_.reset();
        web_.reset();
    }
}

}  // namespace
