// The book in the browser: the page's entry point. The page (site/page.js)
// gathers what the book needs (site/index.html's scripts), then main() makes
// the PageApp on the page's services below, each a few lines of JavaScript, and
// hands the page a handle to it; the page's events come back through the
// sb_* functions, each given that handle. Nothing here outlives the page, and
// nothing is global: the page holds the handle.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>

#include "app/book.h"
#include "platform/web/browser_device.h"
#include "platform/web/page_app.h"
#include "runtime/asset_loader.h"
#include "runtime/text.h"
#include "shell/settings.h"

namespace {

// --- the page's side, in JavaScript (Storybook is site/page.js's object)

EM_JS(char*, js_handover, (), {
    const text = Storybook.handoverText();
    const size = lengthBytesUTF8(text) + 1;
    const at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
});
// Runs on every way out of main(), so the page learns of a failed start too: status 0 means the
// book runs, any other number comes with a message to show. `app` is the handle the page passes
// back to the sb_* functions.
EM_JS(void, js_started, (void* app, int status, const char* message), {
    Storybook.started(app, status, UTF8ToString(message));
});
EM_JS(void, js_set_title, (const char* title), { document.title = UTF8ToString(title); });
EM_JS(void, js_sound_start, (unsigned ch, const char* asset, double startMs, int passes, double atMs), {
    Storybook.audio.start(ch, UTF8ToString(asset), startMs, passes, atMs);
});
EM_JS(void, js_sound_stop, (unsigned ch), { Storybook.audio.stop(ch); });
EM_JS(void, js_frame_place, (unsigned id, double x, double y, double w, double h), {
    Storybook.frames.place(id, x, y, w, h);
});
EM_JS(void, js_frame_load, (unsigned id, const char* url), { Storybook.frames.load(id, UTF8ToString(url)); });
EM_JS(void, js_frame_remove, (unsigned id), { Storybook.frames.remove(id); });
EM_JS(void, js_open_tab, (const char* url), { Storybook.frames.openTab(UTF8ToString(url)); });
// Only an explicit false counts as offline; a browser that does not report the property is taken
// to be online.
EM_JS(int, js_online, (), { return navigator.onLine === false ? 0 : 1; });
EM_JS(void, js_name_drawing, (unsigned index, const char* name), {
    Storybook.renderer.nameDrawing(index, UTF8ToString(name));
});
// HEAPF32 is indexed in floats, so the byte addresses are shifted right by 2. The 21 is
// DrawList::kStride and must change with it: 3 commands span 63 floats. subarray makes views, not
// copies, so the renderer must finish reading, or copy, before it returns; the next list built
// overwrites the same vectors.
EM_JS(int, js_draw, (const float* commands, int count, const float* wanted, int wantedPairs), {
    return Storybook.renderer.draw(HEAPF32.subarray(commands >> 2, (commands >> 2) + count * 21),
                                   HEAPF32.subarray(wanted >> 2, (wanted >> 2) + wantedPairs * 2));
});
EM_JS(void, js_store_save, (const char* name, const char* text), {
    Storybook.storage.save(UTF8ToString(name), UTF8ToString(text));
});
EM_JS(void, js_console, (const char* text), { console.warn(UTF8ToString(text)); });

// A string_view need not end in a zero byte, and UTF8ToString reads up to one, so names and
// addresses go through a temporary std::string, here and in the classes below. It lives until the
// call returns, by which time the script has its own copy.
class Audio final : public web::AudioOutput {
public:
    void start(rt::ChannelId ch, std::string_view asset, double startMs, int passes, double atMs) override {
        js_sound_start(ch, std::string(asset).c_str(), startMs, passes, atMs);
    }
    void stop(rt::ChannelId ch) override { js_sound_stop(ch); }
};

class Frames final : public web::PageFrames {
public:
    void place(rt::WebViewId id, const web::CssRect& a) override { js_frame_place(id, a.x, a.y, a.width, a.height); }
    void load(rt::WebViewId id, std::string_view url) override { js_frame_load(id, std::string(url).c_str()); }
    void remove(rt::WebViewId id) override { js_frame_remove(id); }
    void openTab(std::string_view url) override { js_open_tab(std::string(url).c_str()); }
    bool online() const override { return js_online() != 0; }
};

class Canvas final : public web::PageCanvas {
public:
    void nameDrawing(std::uint32_t index, std::string_view name) override {
        js_name_drawing(index, std::string(name).c_str());
    }
    int draw(const web::DrawList& list) override {
        // The wish list is flat, index then raster scale, so 10 floats are passed as 5 pairs.
        return js_draw(list.commands().data(), static_cast<int>(list.count()), list.wanted().data(),
                       static_cast<int>(list.wanted().size() / 2));
    }
};

class Storage final : public web::PageStorage {
public:
    void save(const web::StoredFile& f) override { js_store_save(f.name.c_str(), f.text.c_str()); }
};

// Lines for the browser's console, one call each.
class ConsoleBuffer final : public std::stringbuf {
protected:
    // A flush sends all the text gathered since the last one as a single warning, with inner line
    // breaks kept. The trailing ones go, since the console ends each message itself, and text of
    // nothing but line breaks sends nothing.
    int sync() override {
        std::string text = str();
        while (!text.empty() && text.back() == '\n') text.pop_back();
        if (!text.empty()) js_console(text.c_str());
        // Without emptying the buffer, the next flush would repeat this text.
        str("");
        return 0;
    }
};

// Everything the page's book is made of, made once and never freed: the page
// ends with it.
struct Book {
    Audio audio;
    Frames frames;
    Canvas canvas;
    Storage storage;
    ConsoleBuffer consoleBuffer;
    // Built from the buffer's address, so it stays declared after consoleBuffer.
    std::ostream console{&consoleBuffer};
    rt::LoadResult assets;
    rt::ClipFactory factory;
    // Made last, in main(), because it is given references to the services, the console, the
    // assets and the factory above.
    std::unique_ptr<web::PageApp> app;
    std::string reply;  // the last answer handed to the page, kept until the next
};

// The browser's own timestamp is ignored in favour of emscripten_get_now(), the clock PageServices
// also gets, so frame times and clockMs can be compared. Returning EM_TRUE keeps the loop going.
EM_BOOL animationFrame(double, void* data) {
    auto* book = static_cast<Book*>(data);
    book->app->frame(emscripten_get_now());
    book->console.flush();
    return EM_TRUE;
}

// The pointer is good only until the next call that answers with text, as they all share this one
// string. The page must copy an answer before it asks again.
const char* reply(Book* book, std::string text) {
    book->reply = std::move(text);
    return book->reply.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void sb_resize(Book* b, int width, int height, double cssPerPixel) {
    b->app->resize(width, height, cssPerPixel);
}
EMSCRIPTEN_KEEPALIVE void sb_pointer(Book* b, int phase, double id, double x, double y, double ms) {
    // The numbers are those of PointerPhase, 0 down to 3 cancel; others name no phase and are
    // dropped before the cast.
    if (phase < 0 || phase > 3) return;
    b->app->pointer(static_cast<web::PointerPhase>(phase), static_cast<sdl::PointerId>(id), x, y, ms);
}
EMSCRIPTEN_KEEPALIVE void sb_key_back(Book* b) { b->app->keyBack(); }
EMSCRIPTEN_KEEPALIVE void sb_lifecycle(Book* b, int focused, int visible) {
    b->app->lifecycle(focused != 0, visible != 0);
}
EMSCRIPTEN_KEEPALIVE void sb_frame_loaded(Book* b, unsigned id, const char* location, int clicked) {
    b->app->web().frameLoaded(id, location ? location : "", clicked ? rt::PageMove::byReader : rt::PageMove::byPage);
}
EMSCRIPTEN_KEEPALIVE void sb_frame_close(Book* b) { b->app->web().closePressed(); }
EMSCRIPTEN_KEEPALIVE int sb_layer_reach(Book* b, int layer) { return b->app->layerReach(layer); }
// `rgba` lies in the program's memory, 4 bytes a pixel, and is changed in place, so the page
// copies the pixels in before the call and out after it. `layer` counts within the frame last
// drawn.
EMSCRIPTEN_KEEPALIVE void sb_filter_layer(Book* b, int layer, std::uint8_t* rgba, int width, int height) {
    b->app->filterLayer(layer, rgba, width, height);
}
// Line numbers cross as doubles, the page's number type, which are exact up to 2^53. `from` must
// not be negative. A reader that passes the last sb_trace_written() gets only newer lines: after
// 120 lines, 120 asks for the 121st onwards.
EMSCRIPTEN_KEEPALIVE const char* sb_trace(Book* b, double from) {
    return reply(b, b->app->trace().since(static_cast<std::uint64_t>(from)));
}
EMSCRIPTEN_KEEPALIVE double sb_trace_written(Book* b) { return static_cast<double>(b->app->trace().written()); }
EMSCRIPTEN_KEEPALIVE const char* sb_status(Book* b) { return reply(b, b->app->status()); }
EMSCRIPTEN_KEEPALIVE const char* sb_clip(Book* b, const char* path) { return reply(b, b->app->clipState(path)); }
EMSCRIPTEN_KEEPALIVE const char* sb_locate(Book* b, const char* path) { return reply(b, b->app->locate(path)); }
EMSCRIPTEN_KEEPALIVE void sb_watch(Book* b, const char* path) { b->app->watch(path); }
EMSCRIPTEN_KEEPALIVE const char* sb_watched(Book* b) { return reply(b, b->app->watched()); }
EMSCRIPTEN_KEEPALIVE const char* sb_stats(Book* b) { return reply(b, b->app->stats()); }
EMSCRIPTEN_KEEPALIVE void sb_reset_stats(Book* b) { b->app->resetStats(); }
EMSCRIPTEN_KEEPALIVE const char* sb_store_get(Book* b, const char* store, const char* key) {
    return reply(b, b->app->storeValue(store, key));
}
EMSCRIPTEN_KEEPALIVE void sb_store_set(Book* b, const char* store, const char* key, double value) {
    b->app->setStoreValue(store, key, value);
}

}  // extern "C"

// Returns once the loop is requested; from then on the book runs in animationFrame and the sb_*
// calls. Both failure paths return before that request, so no frame ever ticks.
int main() {
    auto* book = new Book;
    char* text = js_handover();
    const web::Handover handover = web::parseHandover(text);
    // The script allocated this with _malloc, so it is freed here; the Handover keeps its own
    // strings.
    std::free(text);

    book->assets = rt::loadTimelines("/assets/timelines");
    // Problems are logged even when the load counts as good; only ok() below decides whether to go
    // on.
    for (const rt::AssetProblem& p : book->assets.problems)
        book->console << "storybook: " << p.file << (p.clip.empty() ? "" : ": " + p.clip) << ": " << p.message << '\n';
    book->console.flush();
    if (!book->assets.ok()) {
        // `app` is still null on this path, so the page must not call the sb_* functions after it.
        js_started(book, 1, "the book's timelines do not load");
        return 0;
    }
    // A copy, since the handover is const and a bad root is cleared. This has to be settled before
    // registerBook, which takes the result.
    std::optional<std::string> siteRoot = handover.siteRoot;
    if (siteRoot && !book::isSiteRoot(*siteRoot)) {
        book->console << "storybook: the page's site root '" << rt::escapeControls(*siteRoot, false)
                      << "' is not http:// or https:// and a host; the default is used\n";
        siteRoot.reset();
    }
    app::registerBook(book->factory, siteRoot);
    js_set_title(app::bookTitle(web::deviceFromBrowser(handover.browser)).c_str());
    book->app = std::make_unique<web::PageApp>(
        web::PageServices{book->audio, book->frames, book->canvas, book->storage, [] { return emscripten_get_now(); },
                          "/store", book->console},
        handover, book->assets.library, book->factory);
    web::PageOptions options;
    options.scene = handover.scene;
    // A seed from the page makes a reading repeatable; otherwise each visit draws a new one.
    options.seed = handover.seed ? *handover.seed : std::random_device{}();
    options.drawEveryFrame = handover.drawEveryFrame;
    const int status = book->app->start(options);
    book->console.flush();
    if (status != 0) {
        js_started(book, status, "the book cannot start");
        return 0;
    }
    js_started(book, 0, "");
    emscripten_request_animation_frame_loop(animationFrame, book);
    return 0;
}
