// storybook-web: the desktop player's web view. It shows one page of the
// publisher's site in a window of its own and lets the book, through the
// player, decide every move of it (platform/webkit/page_guard.h); the lines it
// says and hears are in platform/webkit/protocol.h.
//
//   storybook-web --fd N [--over XID]
//
// --fd N      the socket to the player; its end ends the web view.
// --over XID  the book's X11 window: the page gets an undecorated window kept
//             over it, placed where the player says, that never takes the
//             keyboard (Escape and Back reach the book as they would anyway).
//             Without it the page is a normal window the window system places.
//
// Nothing of the page is kept: cookies, caches and storage live in memory and
// go with the process.
#include <gdk/gdkx.h>
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "platform/webkit/page_guard.h"
#include "platform/webkit/protocol.h"

namespace {

struct Arguments {
    int fd = -1;
    unsigned long over = 0;  // 0: no window to stay over
};

bool parseArguments(int argc, char** argv, Arguments& a) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i], value = argv[i + 1];
        const char* end = value.data() + value.size();
        if (name == "--fd") {
            if (std::from_chars(value.data(), end, a.fd).ptr != end || a.fd < 0) return false;
        } else if (name == "--over") {
            if (std::from_chars(value.data(), end, a.over).ptr != end || a.over == 0) return false;
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && a.fd >= 0;
}

// The network's failures (no route, no name, a refused or broken connection, a
// bad certificate) are "io"; whatever else stops a page is "other".
std::string_view errorKind(const GError* e) {
    if (e->domain == G_IO_ERROR || e->domain == G_RESOLVER_ERROR || e->domain == G_TLS_ERROR) return "io";
    if (e->domain == WEBKIT_NETWORK_ERROR && e->code != WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL) return "io";
    return "other";
}

// Loads stopped on purpose: a move the book denied, or replaced by another load.
bool stoppedOnPurpose(const GError* e) {
    return (e->domain == WEBKIT_NETWORK_ERROR && e->code == WEBKIT_NETWORK_ERROR_CANCELLED) ||
           (e->domain == WEBKIT_POLICY_ERROR && e->code == WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
}

webhelper::NavigationKind kindOf(WebKitNavigationType t) {
    using K = webhelper::NavigationKind;
    switch (t) {
        case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED: return K::link;
        case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED: return K::form;
        case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD: return K::backForward;
        case WEBKIT_NAVIGATION_TYPE_RELOAD: return K::reload;
        case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED: return K::formResubmit;
        case WEBKIT_NAVIGATION_TYPE_OTHER: break;
    }
    return K::other;
}

class WebViewWindow final : public webhelper::PageView {
public:
    WebViewWindow(int fd, unsigned long over) : fd_(fd), over_(over != 0) {
        window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_title(GTK_WINDOW(window_), "Storybook");
        gtk_window_set_default_size(GTK_WINDOW(window_), 1024, 768);
        if (over_) {
            GtkWindow* w = GTK_WINDOW(window_);
            gtk_window_set_decorated(w, FALSE);
            gtk_window_set_skip_taskbar_hint(w, TRUE);
            gtk_window_set_skip_pager_hint(w, TRUE);
            gtk_window_set_accept_focus(w, FALSE);
            gtk_window_set_focus_on_map(w, FALSE);
            gtk_widget_realize(window_);
            // Kept above the book by the window manager, where there is one.
            if (GdkWindow* book = gdk_x11_window_foreign_new_for_display(gdk_display_get_default(), over)) {
                gdk_window_set_transient_for(gtk_widget_get_window(window_), book);
                g_object_unref(book);
            }
        }
        WebKitWebContext* context = webkit_web_context_new_ephemeral();
        view_ = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
        g_object_unref(context);
        gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));

        g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
        g_signal_connect(view_, "load-changed", G_CALLBACK(onLoadChanged), this);
        g_signal_connect(view_, "load-failed", G_CALLBACK(onLoadFailed), this);
        g_signal_connect(view_, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), this);
        g_signal_connect(window_, "key-press-event", G_CALLBACK(onKey), this);
        g_signal_connect(window_, "delete-event", G_CALLBACK(onDelete), this);
        g_unix_fd_add(fd_, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), onInput, this);
        g_timeout_add_seconds(1, onHeartbeat, this);
        guard_.ready();
    }
    ~WebViewWindow() override {
        for (auto& [id, d] : decisions_) g_object_unref(d);
        gtk_widget_destroy(window_);
    }
    WebViewWindow(const WebViewWindow&) = delete;
    WebViewWindow& operator=(const WebViewWindow&) = delete;

    // --- what the guard does
    void send(const std::string& line) override {
        std::size_t done = 0;
        while (done < line.size()) {
            const ssize_t n = ::send(fd_, line.data() + done, line.size() - done, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                gtk_main_quit();  // the player is gone
                return;
            }
            done += std::size_t(n);
        }
    }
    void decide(std::uint64_t decision, bool go) override {
        const auto it = decisions_.find(decision);
        if (it == decisions_.end()) return;
        if (go) webkit_policy_decision_use(it->second);
        else webkit_policy_decision_ignore(it->second);
        g_object_unref(it->second);
        decisions_.erase(it);
    }
    void load(const std::string& url) override { webkit_web_view_load_uri(view_, url.c_str()); }
    void place(const webproto::Area& a) override {
        // GTK counts in its own units where the screen is scaled.
        const int scale = std::max(gtk_widget_get_scale_factor(window_), 1);
        if (over_) gtk_window_move(GTK_WINDOW(window_), a.x / scale, a.y / scale);
        gtk_window_resize(GTK_WINDOW(window_), std::max(a.width / scale, 1), std::max(a.height / scale, 1));
    }
    void show() override { gtk_widget_show_all(window_); }

private:
    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* d, WebKitPolicyDecisionType type,
                                   gpointer self) {
        auto* w = static_cast<WebViewWindow*>(self);
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
            auto* response = WEBKIT_RESPONSE_POLICY_DECISION(d);
            const char* uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
            const bool main = webkit_response_policy_decision_is_main_frame_main_resource(response);
            // Only what the book let through, and only what the view can show: nothing is downloaded.
            if ((main && !w->guard_.mainResponse(uri ? uri : "")) ||
                !webkit_response_policy_decision_is_mime_type_supported(response)) {
                webkit_policy_decision_ignore(d);
                return TRUE;
            }
            return FALSE;
        }
        WebKitNavigationAction* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(d));
        const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        webhelper::Navigation n;
        n.kind = kindOf(webkit_navigation_action_get_navigation_type(action));
        n.userGesture = webkit_navigation_action_is_user_gesture(action);
        n.redirect = webkit_navigation_action_is_redirect(action);
        n.newWindow = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
        n.url = uri ? uri : "";
        const std::uint64_t id = ++w->lastDecision_;
        w->decisions_[id] = WEBKIT_POLICY_DECISION(g_object_ref(d));
        w->guard_.navigation(id, n);
        return TRUE;
    }

    static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
        auto* w = static_cast<WebViewWindow*>(self);
        const char* uri = webkit_web_view_get_uri(view);
        const std::string_view url = uri ? uri : "";
        switch (event) {
            case WEBKIT_LOAD_STARTED:
                w->failed_ = false;
                w->guard_.mainLoadStarted();
                break;
            case WEBKIT_LOAD_REDIRECTED: break;
            case WEBKIT_LOAD_COMMITTED: w->guard_.mainLoadCommitted(); break;
            case WEBKIT_LOAD_FINISHED:
                if (!w->failed_) w->guard_.mainLoadFinished(url);
                break;
        }
    }

    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer self) {
        auto* w = static_cast<WebViewWindow*>(self);
        w->failed_ = true;
        if (!stoppedOnPurpose(error)) w->guard_.mainLoadFailed(uri ? uri : "", errorKind(error), error->message);
        return TRUE;  // no error page of WebKit's: the book shows its own message
    }

    static void onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
        static_cast<WebViewWindow*>(self)->guard_.mainLoadFailed("", "other", "the page's process ended");
    }

    static gboolean onKey(GtkWidget*, GdkEventKey* e, gpointer self) {
        if (e->keyval != GDK_KEY_Escape && e->keyval != GDK_KEY_Back) return FALSE;
        static_cast<WebViewWindow*>(self)->guard_.backPressed();
        return TRUE;
    }

    // Closing the page's window is leaving the page: the book decides, and ends us.
    static gboolean onDelete(GtkWidget*, GdkEvent*, gpointer self) {
        static_cast<WebViewWindow*>(self)->guard_.backPressed();
        return TRUE;
    }

    static gboolean onInput(gint fd, GIOCondition, gpointer self) {
        auto* w = static_cast<WebViewWindow*>(self);
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return G_SOURCE_CONTINUE;
        if (n <= 0) {
            gtk_main_quit();
            return G_SOURCE_REMOVE;
        }
        w->reader_.feed(std::string_view(buffer, std::size_t(n)));
        while (const std::optional<std::string> line = w->reader_.next()) w->guard_.command(*line);
        if (w->reader_.overflowed()) {
            std::fprintf(stderr, "storybook-web: the player sent a line too long to read; leaving\n");
            gtk_main_quit();
            return G_SOURCE_REMOVE;
        }
        return G_SOURCE_CONTINUE;
    }

    static gboolean onHeartbeat(gpointer self) {
        static_cast<WebViewWindow*>(self)->guard_.alive();
        return G_SOURCE_CONTINUE;
    }

    int fd_;
    bool over_;
    GtkWidget* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    webhelper::PageGuard guard_{*this};
    webproto::LineReader reader_;
    std::map<std::uint64_t, WebKitPolicyDecision*> decisions_;
    std::uint64_t lastDecision_ = 0;
    bool failed_ = false;  // the main frame's current load failed
};

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!parseArguments(argc, argv, args)) {
        std::fprintf(stderr, "usage: storybook-web --fd N [--over XID]\n");
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    // Placing a window over another needs X11; elsewhere the window system places it.
    if (args.over != 0) gdk_set_allowed_backends("x11");
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fprintf(stderr, "storybook-web: cannot open a display\n");
        return 1;
    }
    if (args.over != 0 && !GDK_IS_X11_DISPLAY(gdk_display_get_default())) args.over = 0;
    WebViewWindow window(args.fd, args.over);
    gtk_main();
    return 0;
}
