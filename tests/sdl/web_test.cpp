#include "platform/sdl/web.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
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
    t.stage->tick(1.0 / 60);
    EXPECT_EQ(errors, (std::vector<std::string>{"io"}));
}

// The opener is a script that writes down the arguments it got, one per line.
class OpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        script_ = dir_.path() / "opener";
        out_ = dir_.path() / "args";
        std::ofstream(script_) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '"
                               << out_.string() << ".tmp' && mv '" << out_.string() << ".tmp' '" << out_.string()
                               << "'\n";
        ::chmod(script_.c_str(), 0755);
    }

    // What the opener wrote, once it has finished (it runs on its own).
    std::string written() {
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
    const std::string url = "https://example.org/a b;touch pwned&x=$(id)`id`";
    web.openExternal(url);
    EXPECT_EQ(written(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
}

TEST_F(OpenerTest, OnlyWebAddressesAreOpened) {
    sdl::DesktopWeb web(script_.string());
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "-oProxyCommand=x", "", "https://"})
        web.openExternal(url);
    EXPECT_EQ(web.running(), 0u);
    web.openExternal("HTTP://example.org/");
    EXPECT_EQ(written(), "1\nHTTP://example.org/\n");
}

TEST(DesktopWeb, AMissingOpenerIsNotFatal) {
    sdl::DesktopWeb web("storybook-no-such-opener");
    web.openExternal("https://example.org/");
    EXPECT_EQ(web.running(), 0u);
}

}  // namespace
