// The credits page for real: the player in a window on a virtual X server of
// the test's own, the page in storybook-web over it, served from
// tests/webkit/data/site by a server on 127.0.0.1, clicked through X's test
// extension as a mouse would. Nothing here leaves the machine: the link to
// "another site" points at 127.0.0.2, and the page may never follow it.
#include <gtest/gtest.h>

#if defined(STORYBOOK_WEB_WINDOW_TEST)

#include <libsoup/soup.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../sdl/test_stage.h"
#include "../sdl/virtual_display.h"

// Last: X11's headers define names (None, Bool, Status) nothing above should see.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kPlayer = fs::path(STORYBOOK_BIN_DIR) / "storybook";
const fs::path kHelper = fs::path(STORYBOOK_BIN_DIR) / STORYBOOK_WEB_HELPER;
const fs::path kSite = fs::path(STORYBOOK_SOURCE_DIR) / "tests" / "webkit" / "data" / "site";
const std::string kCredits = "/en/credits/the-big-cat-and-the-kitten/";
const std::string kElsewhere = "http://127.0.0.2:8080/elsewhere";

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

bool waitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
    for (const auto end = Clock::now() + limit; Clock::now() < end;) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

// The site's files over HTTP on 127.0.0.1, on a port of its own, and the paths
// asked for, in order.
class SiteServer {
public:
    explicit SiteServer(fs::path root) : root_(std::move(root)) {
        context_ = g_main_context_new();
        loop_ = g_main_loop_new(context_, FALSE);
        g_main_context_push_thread_default(context_);
        server_ = soup_server_new(nullptr, nullptr);
        soup_server_add_handler(server_, nullptr, onRequest, this, nullptr);
        GError* error = nullptr;
        if (soup_server_listen_local(server_, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &error)) {
            GSList* uris = soup_server_get_uris(server_);
            if (uris) port_ = g_uri_get_port(static_cast<GUri*>(uris->data));
            g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
        } else {
            problem_ = error->message;
            g_error_free(error);
        }
        g_main_context_pop_thread_default(context_);
        thread_ = std::thread([this] {
            g_main_context_push_thread_default(context_);
            g_main_loop_run(loop_);
            g_main_context_pop_thread_default(context_);
        });
    }
    ~SiteServer() {
        g_main_loop_quit(loop_);
        thread_.join();
        soup_server_disconnect(server_);
        g_object_unref(server_);
        g_main_loop_unref(loop_);
        g_main_context_unref(context_);
    }
    SiteServer(const SiteServer&) = delete;
    SiteServer& operator=(const SiteServer&) = delete;

    std::string root() const { return "http://127.0.0.1:" + std::to_string(port_); }
    const std::string& problem() const { return problem_; }
    std::vector<std::string> requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

private:
    static void onRequest(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*, gpointer self) {
        auto* s = static_cast<SiteServer*>(self);
        {
            std::lock_guard<std::mutex> lock(s->mutex_);
            s->requests_.emplace_back(path);
        }
        const std::string p = path;
        const fs::path file = s->root_ / (p.substr(1) + (p.ends_with('/') ? "index.html" : ""));
        std::error_code ec;
        if (p.find("..") != std::string::npos || !fs::is_regular_file(file, ec)) {
            soup_server_message_set_status(msg, SOUP_STATUS_NOT_FOUND, nullptr);
            return;
        }
        const std::string body = slurp(file);
        soup_server_message_set_status(msg, SOUP_STATUS_OK, nullptr);
        soup_server_message_set_response(msg, "text/html; charset=utf-8", SOUP_MEMORY_COPY, body.data(), body.size());
    }

    fs::path root_;
    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    SoupServer* server_ = nullptr;
    std::thread thread_;
    int port_ = 0;
    std::string problem_;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
};

// A port of 127.0.0.1 where nothing listens.
int closedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Box&) const = default;
};

// The virtual screen as a user sees it: its windows, its pixels, a mouse.
class Screen {
public:
    explicit Screen(const std::string& display) : dpy_(XOpenDisplay(display.c_str())) {
        // A window listed a moment ago may be gone by the time it is asked about
        // (a page closing, the book moving on); Xlib's default answer to that is
        // to end the process. Such a window just counts as not there.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~Screen() {
        if (dpy_) XCloseDisplay(dpy_);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    bool ok() const { return dpy_ != nullptr; }

    // The shown top-level window of the program whose class name is `program`.
    std::optional<Box> window(const std::string& program) { return find(program).second; }

    // Moves a program's window, as a window manager would.
    void move(const std::string& program, int x, int y) {
        if (const Window w = find(program).first) XMoveWindow(dpy_, w, x, y);
        XFlush(dpy_);
    }

private:
    std::pair<Window, std::optional<Box>> find(const std::string& program) {
        Window root = DefaultRootWindow(dpy_), parent = 0, *children = nullptr;
        unsigned n = 0;
        std::pair<Window, std::optional<Box>> found{0, std::nullopt};
        if (!XQueryTree(dpy_, root, &root, &parent, &children, &n)) return found;
        for (unsigned i = 0; i < n; ++i) {
            XWindowAttributes a;
            XClassHint hint{};
            if (!XGetWindowAttributes(dpy_, children[i], &a) || a.map_state != IsViewable) continue;
            if (!XGetClassHint(dpy_, children[i], &hint)) continue;
            if (hint.res_name && program == hint.res_name) found = {children[i], Box{a.x, a.y, a.width, a.height}};
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        XFree(children);
        return found;
    }

public:
    void click(int x, int y) {
        XTestFakeMotionEvent(dpy_, -1, x, y, 0);
        XTestFakeButtonEvent(dpy_, 1, True, 0);
        XTestFakeButtonEvent(dpy_, 1, False, 0);
        XFlush(dpy_);
    }

    // The colour shown at a point, 0xRRGGBB.
    unsigned long pixel(int x, int y) {
        XImage* image = XGetImage(dpy_, DefaultRootWindow(dpy_), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return ~0ul;
        const unsigned long p = XGetPixel(image, 0, 0) & 0xffffff;
        XDestroyImage(image);
        return p;
    }

private:
    Display* dpy_;
};

bool near(unsigned long rgb, unsigned long want) {
    for (int shift : {0, 8, 16}) {
        const int a = int((rgb >> shift) & 0xff), b = int((want >> shift) & 0xff);
        if (std::abs(a - b) > 12) return false;
    }
    return true;
}

class WebViewWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kPlayer)) << kPlayer;
        ASSERT_TRUE(fs::exists(kHelper)) << kHelper;
        // Larger than the book's window, so that where the page goes shows.
        server_ = std::make_unique<sdltest::VirtualDisplay>("1600x900x24", dir_.path() / "xvfb.log");
        if (server_->display().empty()) GTEST_SKIP() << "no virtual X server: " << server_->problem();
        screen_ = std::make_unique<Screen>(server_->display());
        ASSERT_TRUE(screen_->ok());
        // The device's browser is a stand-in that writes down its arguments.
        fs::create_directories(dir_.path() / "bin");
        const fs::path opener = dir_.path() / "bin" / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } >> '"
                              << (dir_.path() / "browser").string() << "'\n";
        ::chmod(opener.c_str(), 0755);
    }
    void TearDown() override {
        if (player_ > 0) {
            ::kill(player_, SIGKILL);
            ::waitpid(player_, nullptr, 0);
        }
    }

    void start(const std::vector<std::string>& args) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string_view v = *e;
            if (!v.starts_with("DISPLAY=") && !v.starts_with("PATH=") && !v.starts_with("WAYLAND_DISPLAY=")) env.emplace_back(v);
        }
        const char* path = std::getenv("PATH");
        env.push_back("PATH=" + (dir_.path() / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
        env.push_back("DISPLAY=" + server_->display());
        env.push_back("SDL_AUDIODRIVER=dummy");
        env.push_back("XDG_DATA_HOME=" + (dir_.path() / "data").string());
        // X's and GTK's own libraries keep allocations to the end; the book's code
        // has its leak checks in the other tests.
        env.push_back("ASAN_OPTIONS=detect_leaks=0");
        std::vector<std::string> words = {kPlayer.string(), "--trace", trace_.string()};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv, envp;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (dir_.path() / "out.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (dir_.path() / "err.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_EQ(::posix_spawn(&player_, kPlayer.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
    }

    // Closes the player as the desktop would at the end of a session; its status.
    int stop() {
        ::kill(player_, SIGTERM);
        int status = 0;
        ::waitpid(player_, &status, 0);
        player_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string trace() const { return slurp(trace_); }
    std::string errors() const { return slurp(dir_.path() / "err.txt"); }
    // Waits for `line` in the trace after byte `from`.
    bool traced(const std::string& line, std::chrono::seconds limit = std::chrono::seconds(60), std::size_t from = 0) {
        return waitFor([&] { return trace().find(line, from) != std::string::npos; }, limit);
    }

    // The middle of a band of the page, as a fraction of its height from the top.
    void clickPage(double fromTop) {
        const std::optional<Box> page = screen_->window("storybook-web");
        ASSERT_TRUE(page) << "no page window";
        screen_->click(page->x + page->width / 2, page->y + int(page->height * fromTop));
    }

    sdltest::TempDir dir_;
    fs::path trace_ = dir_.path() / "trace.txt";
    std::unique_ptr<sdltest::VirtualDisplay> server_;
    std::unique_ptr<Screen> screen_;
    pid_t player_ = -1;
};

TEST_F(WebViewWindow, TheCreditsPageFromTheGateShowsOverTheBookAndFollowsItsRules) {
    SiteServer site(kSite);
    ASSERT_TRUE(site.problem().empty()) << site.problem();
    const std::string own = site.root() + kCredits;
    // With seed 1 the gate's arrow points right: the sign is pressed once the
    // main page waits, then a pan to the right.
    std::ofstream(dir_.path() / "gate.json") << R"({"events": [
        {"tick": 480, "mouse": "down", "on": "transizione.perigrandi"},
        {"tick": 481, "mouse": "up", "on": "transizione.perigrandi"},
        {"tick": 500, "mouse": "down", "at": [500, 360]},
        {"tick": 502, "mouse": "move", "at": [560, 360]},
        {"tick": 504, "mouse": "move", "at": [620, 360]},
        {"tick": 506, "mouse": "up", "at": [680, 360]}]})";
    start({"--seed", "1", "--site-root", site.root(), "--replay", (dir_.path() / "gate.json").string()});

    ASSERT_TRUE(traced(" web loaded " + own + "\n")) << trace() << errors();
    EXPECT_EQ(count(trace(), " web load " + own + "\n"), 1u) << trace();
    // The page covers the whole screen the book knows, which is its window.
    const std::optional<Box> page = screen_->window("storybook-web"), book = screen_->window("storybook");
    ASSERT_TRUE(page);
    ASSERT_TRUE(book);
    EXPECT_EQ(*page, *book);
    // Loaded is not yet painted: on a busy machine the paint comes some time after.
    auto ground = [&] { return near(screen_->pixel(page->x + 10, page->y + page->height / 2), 0x2b6f8f); };
    auto link = [&] {
        return near(screen_->pixel(page->x + page->width / 5, page->y + page->height * 11 / 20), 0xf2a65a);
    };
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
         !(ground() && link()) && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(ground()) << "the page's ground";
    EXPECT_TRUE(link()) << "its second link";
    EXPECT_EQ(trace().find("browser"), std::string::npos) << "its inner frame is its own\n" << trace();
    // Where the book's window goes, the page goes.
    screen_->move("storybook", book->x + 120, book->y + 60);
    EXPECT_TRUE(waitFor([&] { return screen_->window("storybook-web") == screen_->window("storybook") &&
                                     screen_->window("storybook")->x == book->x + 120; },
                        std::chrono::seconds(10)));

    // A link to the page itself: it loads again, in the view.
    clickPage(0.30);
    ASSERT_TRUE(waitFor([&] { return count(trace(), " web loaded " + own + "\n") == 2; }, std::chrono::seconds(20)))
        << trace();
    EXPECT_EQ(trace().find("browser"), std::string::npos) << trace();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // A link to another site goes to the browser, and the page shows its own address again.
    clickPage(0.55);
    ASSERT_TRUE(traced(" browser open " + kElsewhere + "\n", std::chrono::seconds(20))) << trace() << errors();
    ASSERT_TRUE(waitFor([&] { return count(trace(), " web loaded " + own + "\n") == 3; }, std::chrono::seconds(20)))
        << trace();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::string t = trace();
    const std::size_t browser = t.find(" browser open ");
    EXPECT_LT(browser, t.find(" web load " + own + "\n", browser)) << t;
    EXPECT_EQ(slurp(dir_.path() / "browser"), "1\n" + kElsewhere + "\n") << "one argument, as given";

    // The exit address closes the page: the cover comes back, at 30 frames a second.
    const std::size_t shown = trace().size();
    clickPage(0.80);
    ASSERT_TRUE(traced(" scene COPERTINA\n", std::chrono::seconds(20), shown)) << trace();
    EXPECT_TRUE(waitFor([&] { return !screen_->window("storybook-web"); }, std::chrono::seconds(10)))
        << "the page's window is gone";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    t = trace();
    const std::size_t leave = t.rfind(" web loaded ");
    const std::size_t fps = t.find(" fps 30\n", leave), close = t.find(" web close\n", leave),
                      cover = t.find(" scene COPERTINA\n", leave);
    EXPECT_LT(fps, close) << t;
    EXPECT_LT(close, cover) << t;
    EXPECT_EQ(t.find(" fps 60", cover), std::string::npos) << t;
    EXPECT_EQ(t.find(" web error"), std::string::npos) << t;

    // Neither the exit address nor the other site was ever fetched.
    const std::vector<std::string> asked = site.requests();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), kCredits), 3) << ::testing::PrintToString(asked);
    for (const std::string& p : asked) EXPECT_TRUE(p.starts_with(kCredits)) << p;

    EXPECT_EQ(stop(), 0) << errors();
    EXPECT_TRUE(trace().ends_with(" end\n")) << trace();
}

// The page moves itself every 5 ms; the device's browser (the stand-in) is
// never handed any of it, and the page stays on its own address.
TEST_F(WebViewWindow, APageThatMovesByItselfIsNeverHandedToTheBrowser) {
    SiteServer site(kSite.parent_path() / "restless");
    ASSERT_TRUE(site.problem().empty()) << site.problem();
    const std::string own = site.root() + kCredits;
    start({"--scene", "CREDITS", "--site-root", site.root()});
    ASSERT_TRUE(traced(" web loaded " + own + "\n")) << trace() << errors();
    // Its moves are heard, and each is answered with its own address again.
    ASSERT_TRUE(waitFor([&] { return count(trace(), " web load " + own + "\n") > 10; }, std::chrono::seconds(30)))
        << trace() << errors();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const std::string t = trace();
    EXPECT_EQ(t.find(" browser open "), std::string::npos) << t.substr(0, 4000);
    EXPECT_FALSE(fs::exists(dir_.path() / "browser"));
    EXPECT_EQ(t.find(" web error"), std::string::npos) << t.substr(0, 4000);
    EXPECT_EQ(t.find(" web close"), std::string::npos) << "the page stays";
    EXPECT_EQ(stop(), 0) << errors();
}

TEST_F(WebViewWindow, AServerThatIsDownGivesTheOfflineMessage) {
    const std::string root = "http://127.0.0.1:" + std::to_string(closedPort());
    start({"--scene", "CREDITS", "--site-root", root});
    ASSERT_TRUE(traced(" web error io\n")) << trace() << errors();
    ASSERT_TRUE(traced(" web close\n", std::chrono::seconds(5))) << trace();
    EXPECT_TRUE(waitFor([&] { return !screen_->window("storybook-web"); }, std::chrono::seconds(10)));
    EXPECT_NE(errors().find("Connection refused"), std::string::npos) << errors();
    // The offline message, in the middle of the stage, waits for a press, which
    // takes the reader back to the cover.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::size_t offline = trace().size();
    EXPECT_EQ(trace().find(" scene ", trace().find(" web close")), std::string::npos) << trace();
    const std::optional<Box> book = screen_->window("storybook");
    ASSERT_TRUE(book);
    screen_->click(book->x + book->width / 2, book->y + book->height / 2);
    EXPECT_TRUE(traced(" scene COPERTINA\n", std::chrono::seconds(20), offline)) << trace();
    EXPECT_EQ(stop(), 0) << errors();
}

}  // namespace

#else

TEST(WebViewWindow, NeedsWebKitGtk) {
#if defined(STORYBOOK_WEB_HELPER)
    GTEST_SKIP() << "the web view's window test needs X11's test extension and libsoup (libxtst-dev, "
                    "libsoup-3.0-dev; scripts/install-deps.sh installs them)";
#else
    GTEST_SKIP() << "storybook-web is not built: WebKitGTK (libwebkit2gtk-4.1-dev) is not installed, or "
                    "STORYBOOK_WEBKIT=OFF; scripts/install-deps.sh installs it";
#endif
}

#endif
