#pragma once
// The book in a web page: the stage on the page's services, driven by the
// page's animation frames and events. The page itself (site/page.js, with the
// renderer and the sound in site/) is reached only through the interfaces
// here, so all of this runs natively in the tests with stand-ins.
//
// Animation frames tick the stage on the real clock (frame_pacer.h) and draw
// when something ticked or the page was laid out again. A frame that needs a
// drawing the page is still fetching holds the story (no ticks) until it
// arrives, up to kArtWaitMs, so a scene does not start without its backdrop;
// the first frame waits for all of its drawings, however long.
//
// Input: pointers (mouse, touch, pen) in CSS pixels of the canvas go through the
// desktop's stroke recognizer (platform/sdl/stroke.h) as touch points or
// gestures; Escape and the page's close button on a web page are the Back key.
// Life: the page hidden or the window unfocused deactivates the book at once
// (a tick runs then and there, since a hidden page gets no animation frames,
// and its sounds must stop); both back activates it at the next tick. When the
// book is deactivated, and after each store write, the store's files go to the
// page's storage.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/activity.h"
#include "platform/sdl/frame_stats.h"
#include "platform/sdl/stroke.h"
#include "platform/web/browser_web.h"
#include "platform/web/draw_list.h"
#include "platform/web/frame_pacer.h"
#include "platform/web/page_handover.h"
#include "platform/web/page_trace.h"
#include "platform/web/web_sound.h"
#include "runtime/stage.h"

namespace web {

// The page's canvas renderer (site/renderer.js).
class PageCanvas {
public:
    virtual ~PageCanvas() = default;
    // A drawing name the next lists may use, by its index in DrawList::names().
    virtual void nameDrawing(std::uint32_t index, std::string_view name) = 0;
    // Draws the frame; returns how many of its drawings are not there yet (loading).
    virtual int draw(const DrawList& list) = 0;
};

// The browser's storage for the store's files (site/page.js: localStorage).
class PageStorage {
public:
    virtual ~PageStorage() = default;
    virtual void save(const StoredFile& file) = 0;
};

struct PageServices {
    AudioOutput& audio;
    PageFrames& frames;
    PageCanvas& canvas;
    PageStorage& storage;
    std::function<double()> clockMs;   // performance.now()
    std::filesystem::path storeDir;    // in the page's memory file system
    std::ostream& log;                 // the browser's console
};

enum class PointerPhase : std::uint8_t { down = 0, move = 1, up = 2, cancel = 3 };

struct PageOptions {
    std::optional<std::string> scene;  // start at frame 1 of it, as the desktop's --scene
    std::uint64_t seed = 1;
    bool drawEveryFrame = false;       // a benchmark's: draw on every animation frame
};

class PageApp {
public:
    static constexpr double kArtWaitMs = 1000;

    PageApp(PageServices services, const Handover& handover, const rt::AssetLibrary& assets,
            const rt::ClipFactory& factory);
    ~PageApp();
    PageApp(const PageApp&) = delete;
    PageApp& operator=(const PageApp&) = delete;

    // Starts the story; 0, or the status of app::startStory with its line in the log.
    int start(const PageOptions& options);

    // The canvas is now `width` x `height` device pixels, `cssPerPixel` CSS pixels each.
    void resize(int width, int height, double cssPerPixel);
    void pointer(PointerPhase phase, sdl::PointerId id, double cssX, double cssY, double ms);
    void keyBack();
    // The window's focus and the page's visibility, as they are now.
    void lifecycle(bool focused, bool visible);
    // An animation frame at `nowMs` on the page's clock.
    void frame(double nowMs);

    // The filters of a layer of the frame last drawn (draw_list.h), for the renderer.
    int layerReach(int layer) const;
    void filterLayer(int layer, std::uint8_t* rgba, int width, int height) const;

    BrowserWeb& web() { return web_; }
    rt::Stage& stage() { return *stage_; }
    PageTrace& trace() { return trace_; }

    // --- the page's test interface (storybook.* in site/page.js), as JSON
    // Scene, tick, frame rate, input mode, and frame, label and whether it
    // plays of the story timeline, `livello` and `transizione`.
    std::string status() const;
    // Frame, label and whether it plays of the clip at a dotted path; null when none.
    std::string clipState(std::string_view path) const;
    // Where a touch reaches a clip: the centre of the first tap area in its
    // subtree (hit shapes, else drawings' bounds) where the stage's hit test
    // finds the clip or one inside it, else its registration point; in CSS
    // pixels of the canvas, {"x":..,"y":..}; null when the dotted path names nothing.
    std::string locate(std::string_view path) const;
    // From now on, note each label the clip at `path` comes to, tick by tick
    // (a reaction may last fewer ticks than a test can see between two looks).
    void watch(std::string_view path);
    // Every watched path with the labels it has shown, in order, each change once.
    std::string watched() const;
    // Frame intervals and work (ms), drawn frames, ticks, the first frame's time.
    std::string stats() const;
    void resetStats();
    // A value of the local store ("null" when it has none), and setting one the
    // way the book does (the stage's writeStore: set, then written at once).
    std::string storeValue(std::string_view store, std::string_view key);
    void setStoreValue(std::string_view store, std::string_view key, double value);

private:
    void draw(double nowMs);
    void noteWatched();
    void saveStore();
    rt::Point toStage(double cssX, double cssY) const;

    PageServices services_;
    const rt::AssetLibrary& assets_;
    PageTrace trace_;
    WebSound sound_;
    BrowserWeb web_;
    rt::LocalStore store_;
    std::unique_ptr<rt::SeededRandom> random_;
    rt::DeviceInfo device_;
    const rt::ClipFactory& factory_;
    std::unique_ptr<rt::Stage> stage_;
    std::unique_ptr<sdl::StrokeRecognizer> strokes_;
    sdl::ActivityTracker activity_;
    FramePacer pacer_;
    DrawList list_;
    std::size_t namesSent_ = 0;
    rt::StageScaling scaling_;
    double cssPerPixel_ = 1;
    bool layoutChanged_ = true;
    bool drawEveryFrame_ = false;
    std::size_t reportsShown_ = 0;
    std::map<std::string, std::vector<std::string>, std::less<>> watched_;

    // Waiting for drawings: since when (none while not waiting).
    std::optional<double> artWaitSince_;
    bool gaveUp_ = false;
    bool firstShown_ = false;
    std::optional<double> firstFrameMs_;
    std::optional<double> lastFrameMs_;
    sdl::FrameTimes intervals_, work_;
    std::uint64_t drawn_ = 0, ticks_ = 0;
};

}  // namespace web
