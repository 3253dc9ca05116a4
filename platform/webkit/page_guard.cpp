#include "platform/webkit/page_guard.h"

#include "runtime/webview.h"

namespace webhelper {

void PageGuard::command(std::string_view line) {
    using namespace webproto;
    const std::optional<Message> m = parse(line);
    if (!m) return;
    if (m->word == kLoad) {
        load(m->rest);
    } else if (m->word == kAllow || m->word == kDeny) {
        answer(m->rest, m->word == kAllow);
    } else if (m->word == kArea) {
        if (const std::optional<Area> a = parseArea(m->rest)) {
            area_ = a;
            view_.place(*a);
            // Shown only once placed, so that it never flashes somewhere else first.
            if (wantShown_ && !shown_) {
                shown_ = true;
                view_.show();
            }
        }
    } else if (m->word == kShow) {
        wantShown_ = true;
        if (area_ && !shown_) {
            shown_ = true;
            view_.show();
        }
    }
}

void PageGuard::load(std::string_view url) {
    if (!rt::isWebAddress(url)) {
        say(webproto::kError, "other not a web address");
        return;
    }
    requested_ = std::string(url);
    view_.load(requested_);
}

void PageGuard::navigation(std::uint64_t decision, const Navigation& n) {
    // An address no line can carry is no web address the book could want.
    if (!webproto::format(webproto::kNavigate, "1 " + std::string(n.url))) {
        view_.decide(decision, false);
        return;
    }
    if (n.newWindow) {
        // The view never opens a window; the book hears where the link led.
        view_.decide(decision, false);
        ask(n.url, std::nullopt, false, n.userGesture);
        return;
    }
    const bool unasked = n.kind == NavigationKind::other && !n.userGesture && !(n.redirect && provisional_) &&
                         n.url != requested_;
    if (unasked) {
        view_.decide(decision, true);
        return;
    }
    ask(n.url, decision, false, n.userGesture);
}

namespace {
// A request never carries the fragment, so it cannot tell one that differs.
std::string_view withoutFragment(std::string_view url) { return url.substr(0, url.find('#')); }
}  // namespace

bool PageGuard::mainResponse(std::string_view url) {
    if (withoutFragment(url) == withoutFragment(vetted_)) return true;
    // Unasked, it followed no click.
    ask(url, std::nullopt, true, false);
    return false;
}

void PageGuard::mainLoadCommitted() { provisional_ = false; }

void PageGuard::mainLoadFinished(std::string_view url) {
    provisional_ = false;
    say(webproto::kLoaded, url);
}

void PageGuard::mainLoadFailed(std::string_view url, std::string_view kind, std::string_view why) {
    provisional_ = false;
    if (!url.empty() && url != requested_ && withoutFragment(url) != withoutFragment(vetted_)) {
        ask(url, std::nullopt, true, false);
        return;
    }
    say(webproto::kError, std::string(kind) + " " + std::string(why));
}

void PageGuard::say(std::string_view word, std::string_view rest) {
    if (const std::optional<std::string> line = webproto::format(word, rest)) view_.send(*line);
}

void PageGuard::ask(std::string_view url, std::optional<std::uint64_t> decision, bool loadIfAllowed, bool clicked) {
    const std::uint64_t n = ++lastQuestion_;
    questions_[n] = {decision, std::string(url), loadIfAllowed};
    say(clicked ? webproto::kClicked : webproto::kNavigate, std::to_string(n) + " " + std::string(url));
}

void PageGuard::answer(std::string_view rest, bool allowed) {
    const std::optional<webproto::Numbered> n = webproto::numbered(rest);
    if (!n) return;
    const auto it = questions_.find(n->number);
    if (it == questions_.end()) return;
    const Question q = std::move(it->second);
    questions_.erase(it);
    // Vetted before WebKit hears the answer, in case it starts the load at once.
    if (allowed) vetted_ = q.url;
    if (q.decision) view_.decide(*q.decision, allowed);
    if (allowed && q.loadIfAllowed) {
        requested_ = q.url;
        view_.load(q.url);
    }
}

}  // namespace webhelper
