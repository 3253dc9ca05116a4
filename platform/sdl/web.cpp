#include "platform/sdl/web.h"

#include <spawn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/sdl/native_window.h"
#include "runtime/stage.h"
#include "runtime/text.h"

extern char** environ;

namespace sdl {

namespace {

// How long an ended helper may take before it is killed.
constexpr std::chrono::milliseconds kEndGrace{2000};

// One line about the page on standard error; it may carry outside text.
void note(const std::string& line) {
    std::fprintf(stderr, "storybook: %s\n", rt::escapeControls(line, false).c_str());
}

}  // namespace

DesktopWeb::DesktopWeb(std::string opener, WebHelperOptions helper)
    : opener_(std::move(opener)), options_(std::move(helper)) {}

DesktopWeb::~DesktopWeb() { endHelper(); }

void DesktopWeb::attach(rt::Stage* stage) {
    stage_ = stage;
    if (stage_) stage_->addListener(rt::EventType::enterFrame, {}, "webViewHelper", [this](rt::Event&) { poll(); });
}

void DesktopWeb::create(rt::WebViewId id) {
    endHelper();
    view_ = id;
    ++generation_;
    failed_ = false;
    ready_ = false;
    area_.reset();
    placed_.reset();
    // Started by the next poll, when the book's window is surely there to go
    // over (a page opened by the first frame comes before the window).
    wanted_ = !options_.program.empty();
}

void DesktopWeb::start() {
    wanted_ = false;
    std::vector<std::string> args = {"--fd", "3"};
    if (window_)
        if (const std::optional<unsigned long> x11 = x11WindowId(window_))
            args.insert(args.end(), {"--over", std::to_string(*x11)});
    helper_ = std::make_unique<HelperProcess>(options_.program, args);
    started_ = heard_ = Clock::now();
    if (!helper_->ok()) return fail(helper_->error());
    for (const std::string& line : std::exchange(pending_, {})) helper_->send(line);
}

void DesktopWeb::show(rt::WebViewId id) {
    if (id == view_) say(webproto::kShow);
}

void DesktopWeb::setArea(rt::WebViewId id, rt::Rect stageArea) {
    if (id != view_) return;
    area_ = stageArea;
    place();
}

void DesktopWeb::load(rt::WebViewId id, std::string_view url) {
    if (id != view_ || !stage_) return;
    if (options_.program.empty()) {
        if (!toldOffline_) {
            note("no web view to show pages in; " + std::string(url) + " shows as offline");
            toldOffline_ = true;
        }
        stage_->queueWebError("io");
        return;
    }
    if (!rt::isWebAddress(url)) {
        note("not a web address, not loaded: " + std::string(url));
        stage_->queueWebError("other");
        return;
    }
    // The book answers the move it is hearing by loading another address: the
    // move is denied before the new load starts.
    if (asking_) {
        say(webproto::kDeny, std::to_string(*asking_));
        asking_.reset();
    }
    say(webproto::kLoad, url);
}

void DesktopWeb::dispose(rt::WebViewId id) {
    if (id == view_) endHelper();
}

void DesktopWeb::openExternal(std::string_view url) {
    children_.reap();
    if (!rt::isWebAddress(url)) return;
    std::string program = opener_, address(url);
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        std::fprintf(stderr, "storybook: cannot start %s: %s\n", program.c_str(), std::strerror(rc));
        return;
    }
    children_.adopt(pid);
}

void DesktopWeb::poll() {
    children_.reap();
    if (wanted_) start();
    if (!helper_ || failed_) return;
    const std::uint64_t generation = generation_;
    for (const std::string& line : helper_->receive()) {
        heard(line);
        if (generation != generation_ || failed_) return;
    }
    const Clock::time_point now = Clock::now();
    if (!helper_->ok()) fail(helper_->error());
    else if (!ready_ && now - started_ > options_.startup) fail("it did not start in time");
    else if (ready_ && now - heard_ > options_.silence) fail("it stopped answering");
    else place();
}

void DesktopWeb::heard(const std::string& line) {
    using namespace webproto;
    heard_ = Clock::now();
    const std::optional<Message> m = parse(line);
    if (!m) return;
    if (m->word == kReady) {
        ready_ = true;
    } else if (m->word == kNavigate || m->word == kClicked) {
        const rt::PageMove move = m->word == kClicked ? rt::PageMove::byReader : rt::PageMove::byPage;
        if (const std::optional<Numbered> n = numbered(m->rest)) ask(n->number, std::string(n->rest), move);
    } else if (m->word == kLoaded) {
        stage_->trace("web loaded", m->rest);
    } else if (m->word == kError) {
        const std::size_t space = m->rest.find(' ');
        const std::string_view kind = m->rest.substr(0, space);
        const std::string why(space == std::string_view::npos ? std::string_view() : m->rest.substr(space + 1));
        note("the page could not be loaded" + (why.empty() ? std::string() : ": " + why));
        failed_ = true;
        stage_->queueWebError(kind == "io" ? "io" : "other");
    } else if (m->word == kBack) {
        stage_->queueKeyBack();
    }
}

// The move reaches the book as a location event. Whatever the book does about
// it happens while that event is dispatched, between the two calls queued
// around it: a load of another address denies it (load()), closing the page
// ends the helper, and nothing at all lets it go.
void DesktopWeb::ask(std::uint64_t question, std::string url, rt::PageMove move) {
    const std::uint64_t generation = generation_;
    stage_->queueCall([this, generation, question] {
        if (generation == generation_) asking_ = question;
    });
    stage_->queueWebLocation(std::move(url), move);
    stage_->queueCall([this, generation, question] {
        if (generation != generation_ || asking_ != question) return;
        asking_.reset();
        say(webproto::kAllow, std::to_string(question));
    });
}

void DesktopWeb::say(std::string_view word, std::string_view rest) {
    const std::optional<std::string> line = webproto::format(word, rest);
    if (!line) return;
    if (wanted_) pending_.push_back(*line);
    else if (helper_ && helper_->ok()) helper_->send(*line);
}

void DesktopWeb::fail(const std::string& why) {
    if (failed_) return;
    failed_ = true;
    note("the web view broke off (" + why + "); the page shows as offline");
    if (helper_) {
        children_.end(helper_->pid(), kEndGrace);
        helper_.reset();
    }
    if (stage_) stage_->queueWebError("other");
}

void DesktopWeb::endHelper() {
    wanted_ = false;
    pending_.clear();
    if (helper_) {
        // Its socket closes with it, which alone ends a helper that still reads.
        children_.end(helper_->pid(), kEndGrace);
        helper_.reset();
    }
    view_ = 0;
    ++generation_;
    asking_.reset();
}

// The page's area on the screen: the book's stage units, kept to the part of
// the window the stage is laid out in (the author panel may take the rest), mapped
// as the stage is drawn, from the window's own place on the screen.
void DesktopWeb::place() {
    if (!(helper_ || wanted_) || !area_ || !window_ || !stageMapping_) return;
    const ScreenMapping m = stageMapping_();
    const rt::Rect& shown = m.scaling.visibleStageArea;
    const double left = std::max(area_->x, shown.x), top = std::max(area_->y, shown.y);
    const double right = std::max(left, std::min(area_->x + area_->width, shown.x + shown.width));
    const double bottom = std::max(top, std::min(area_->y + area_->height, shown.y + shown.height));
    const rt::Point from = m.stageToWindow({left, top}), to = m.stageToWindow({right, bottom});
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(window_, &wx, &wy);
    webproto::Area a;
    a.x = wx + int(std::lround(from.x));
    a.y = wy + int(std::lround(from.y));
    a.width = std::max(1, int(std::lround(to.x - from.x)));
    a.height = std::max(1, int(std::lround(to.y - from.y)));
    if (placed_ && placed_->x == a.x && placed_->y == a.y && placed_->width == a.width && placed_->height == a.height)
        return;
    placed_ = a;
    say(webproto::kArea, webproto::formatArea(a));
}

}  // namespace sdl
