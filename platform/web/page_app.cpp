/*
 * Drives the stage from the page's calls: pointer events become strokes, focus and visibility
 * become queued activations, and an animation frame runs the ticks the pacer allows, then draws if
 * it has reason to. start must come first, since until the stage exists and has a root most entry
 * points do nothing or answer "null". Drawing feeds back into ticking through artWaitSince_: draw
 * sets it while drawings are missing, and frame runs no ticks while it is set. The JSON queries
 * read the same stage and the counters that frame and draw keep.
 */
#include "platform/web/page_app.h"

#include <nlohmann/json.hpp>

#include "app/book.h"
#include "runtime/text.h"
#include "runtime/trace.h"

namespace web {

namespace {

using json = nlohmann::json;

json clipStatus(const rt::Clip& c) {
    return {{"frame", c.currentFrame()}, {"label", std::string(c.currentLabel())}, {"playing", c.isPlaying()}};
}

json summary(const sdl::FrameTimes& t) {
    const sdl::TimeSummary s = t.summary();
    return {{"count", s.count}, {"min", s.min}, {"median", s.median}, {"p95", s.p95}, {"p99", s.p99}, {"max", s.max}};
}

}  // namespace

// Members are initialised in the header's order, so services_ is filled before its users; the
// parameter has been moved from by then, which is why they all read services_. assets and factory
// are kept by reference and must outlive this object.
PageApp::PageApp(PageServices services, const Handover& handover, const rt::AssetLibrary& assets,
                 const rt::ClipFactory& factory)
    : services_(std::move(services)),
      assets_(assets),
      sound_(services_.audio, services_.clockMs),
      web_(services_.frames),
      store_(services_.storeDir),
      device_(deviceFromBrowser(handover.browser)),
      factory_(factory) {
    for (const auto& [name, ms] : handover.sounds) sound_.addAsset(name, ms);
    writeStoreFiles(services_.storeDir, handover.store);
    for (const std::string& p : handover.problems) services_.log << "storybook: " << rt::escapeControls(p, false) << '\n';
}

PageApp::~PageApp() = default;

// The order follows who refers to whom: the stage is given *random_, and both web_ and the
// recognizer are given the stage. The Back callback looks up stage_ only when called, so it may be
// built before stage_ is assigned.
int PageApp::start(const PageOptions& options) {
    drawEveryFrame_ = options.drawEveryFrame;
    random_ = std::make_unique<rt::SeededRandom>(options.seed);
    // Nobody took the Back key: a device would leave the book; a page cannot close itself.
    stage_ = std::make_unique<rt::Stage>(rt::Services{assets_, factory_, sound_, web_, store_, *random_, device_, trace_,
                                                      [this] { stage_->trace("back default", ""); }});
    web_.attach(stage_.get());
    strokes_ = std::make_unique<sdl::StrokeRecognizer>(*stage_);
    return app::startStory(*stage_, options.scene, services_.log);
}

void PageApp::resize(int width, int height, double cssPerPixel) {
    scaling_ = rt::computeScaling(width, height);
    // toStage divides by this, so zero or a negative ratio becomes 1.
    cssPerPixel_ = cssPerPixel > 0 ? cssPerPixel : 1;
    web_.setLayout(scaling_, cssPerPixel_);
    layoutChanged_ = true;
}

// Undoes the page's scaling first, then the stage's: at 0.5 CSS pixels per device pixel, a pointer
// at CSS x 300 is at device pixel 600, which scaling_ then maps to the stage.
rt::Point PageApp::toStage(double cssX, double cssY) const {
    return scaling_.toStage({cssX / cssPerPixel_, cssY / cssPerPixel_});
}

void PageApp::pointer(PointerPhase phase, sdl::PointerId id, double cssX, double cssY, double ms) {
    if (!stage_ || !stage_->hasRoot()) return;
    const rt::Point at = toStage(cssX, cssY);
    switch (phase) {
        case PointerPhase::down: strokes_->down(id, at, ms); break;
        case PointerPhase::move: strokes_->move(id, at, ms); break;
        case PointerPhase::up: strokes_->up(id, at, ms); break;
        // The browser took the pointer (a system gesture, a scroll it insists on).
        case PointerPhase::cancel: strokes_->cancelAll(); break;
    }
}

void PageApp::keyBack() {
    if (stage_) stage_->queueKeyBack();
}

void PageApp::lifecycle(bool focused, bool visible) {
    if (!stage_ || !stage_->hasRoot()) return;
    // The tracker is told both facts on each call, even when the first already gave a change; a
    // change from the second replaces it.
    std::optional<bool> change = activity_.focus(focused);
    if (const auto hidden = activity_.minimized(!visible)) change = hidden;
    if (!change) return;
    if (*change) {
        stage_->queueActivate();
        return;
    }
    // A pointer held down as the page goes away will not come back up here.
    strokes_->cancelAll();
    stage_->queueDeactivate();
    // Order matters from here: the tick runs with the deactivation queued, then the store is
    // flushed, then its files are copied out, so values stored during that tick are saved too.
    stage_->tick();
    ++ticks_;
    store_.flushAll();
    saveStore();
    // The time away is not made up when the page comes back.
    pacer_.restart(services_.clockMs());
}

void PageApp::frame(double nowMs) {
    if (!stage_ || !stage_->hasRoot()) return;
    // The first frame has no predecessor and so adds no interval.
    if (lastFrameMs_) intervals_.add(nowMs - *lastFrameMs_);
    lastFrameMs_ = nowMs;
    const double workStart = services_.clockMs();
    // While a frame waits for its drawings the story holds still.
    const bool waiting = artWaitSince_.has_value();
    // Restarting on each waiting frame keeps the wait from piling up as time the pacer would make
    // up with a burst of ticks.
    if (waiting) pacer_.restart(nowMs);
    pacer_.begin(nowMs);
    while (!waiting && pacer_.next(stage_->frameRate())) {
        strokes_->beginTick();
        stage_->tick();
        ++ticks_;
        // Looked at after each tick, not once a frame: when a frame runs several ticks, a label
        // that lasts for one of them would otherwise be missed.
        noteWatched();
    }
    pacer_.end(stage_->frameRate());
    const auto& reports = stage_->reports();
    // reportsShown_ carries over between frames, so a report is logged once.
    for (; reportsShown_ < reports.size(); ++reportsShown_) {
        const rt::Report& r = reports[reportsShown_];
        services_.log << "report: tick " << r.tick << ", " << r.clip;
        if (r.frame != 0) services_.log << " frame " << r.frame;
        services_.log << ": " << r.message << '\n';
    }
    // Taking the flag clears it, so several writes within one frame cost one save. It comes before
    // the return below so that saving does not depend on drawing.
    if (trace_.takeStoreWritten()) saveStore();
    // A waiting frame is drawn although it has no ticks, because only a new draw can tell whether
    // the drawings have arrived. Frames that return here add nothing to work_.
    if (pacer_.ticksThisFrame() == 0 && !waiting && !layoutChanged_ && !drawEveryFrame_) return;
    draw(nowMs);
    work_.add(services_.clockMs() - workStart);
}

void PageApp::draw(double nowMs) {
    list_.build(stage_->root(), scaling_);
    // The list refers to drawings by index, so new names must reach the canvas before the list
    // does. Each index is sent once.
    for (; namesSent_ < list_.names().size(); ++namesSent_)
        services_.canvas.nameDrawing(static_cast<std::uint32_t>(namesSent_), list_.names()[namesSent_]);
    const int missing = services_.canvas.draw(list_);
    layoutChanged_ = false;
    ++drawn_;
    if (missing > 0) {
        // Once given up on, the story goes on until every drawing is in again.
        const bool wait = !firstShown_ || (!gaveUp_ && (!artWaitSince_ || nowMs - *artWaitSince_ < kArtWaitMs));
        if (wait) {
            if (!artWaitSince_) artWaitSince_ = nowMs;
            // Redrawn each frame until the drawings are in.
            layoutChanged_ = true;
            return;
        }
        gaveUp_ = true;
    } else {
        gaveUp_ = false;
    }
    // Reached when the frame is complete or given up on; the next animation frame may tick again.
    artWaitSince_.reset();
    if (!firstShown_) {
        firstShown_ = true;
        firstFrameMs_ = nowMs;
    }
}

int PageApp::layerReach(int layer) const {
    if (layer < 0 || std::size_t(layer) >= list_.layers()) return 0;
    // The qualifier is needed: inside the class, the plain name would find this method. The
    // filters and scale are those of the list draw built last.
    return web::layerReach(list_.filters(std::size_t(layer)), list_.pixelsPerUnit());
}

void PageApp::filterLayer(int layer, std::uint8_t* rgba, int width, int height) const {
    if (layer < 0 || std::size_t(layer) >= list_.layers()) return;
    applyLayerFilters(rgba, width, height, list_.filters(std::size_t(layer)), list_.pixelsPerUnit());
}

void PageApp::saveStore() {
    // Copies out every file read from the directory, not just the one that changed.
    for (const StoredFile& f : readStoreFiles(services_.storeDir)) services_.storage.save(f);
}

std::string PageApp::status() const {
    if (!stage_ || !stage_->hasRoot()) return "null";
    rt::Clip& root = stage_->root();
    json s = clipStatus(root);
    s["scene"] = std::string(root.currentScene());
    s["tick"] = stage_->tickCount();
    s["frameRate"] = stage_->frameRate();
    s["inputMode"] = stage_->inputMode() == rt::InputMode::gestures ? "gestures" : "touch";
    s["active"] = stage_->appActive();
    for (const char* name : {"livello", "transizione"})
        if (const rt::Clip* c = root.child(name)) s[name] = clipStatus(*c);
    return s.dump();
}

std::string PageApp::clipState(std::string_view path) const {
    if (!stage_ || !stage_->hasRoot()) return "null";
    const rt::Clip* c = path == "." ? &stage_->root() : stage_->root().findPath(path);
    return c ? clipStatus(*c).dump() : "null";
}

namespace {

// Centres of the tap areas in a clip's subtree (hit shapes, else drawings'
// bounds), on the stage, the clip's own first.
void tapCentres(const rt::Clip& c, const rt::Matrix& parent, std::vector<rt::Point>& out) {
    // An invisible clip rules out its whole subtree.
    if (!c.visible()) return;
    const rt::Matrix world = parent * c.matrix();
    std::optional<rt::Rect> area;
    if (c.def().hit.kind != rt::HitShape::Kind::none) area = c.def().hit.area;
    else if (const rt::ArtSpan* art = c.currentArt(); art && art->bounds) area = art->bounds;
    // The centre is taken in the clip's own space and then mapped, so rotation and scale are
    // respected: an area at x 10 with width 40 gives x 30 before mapping.
    if (area) out.push_back(world.apply({area->x + area->width / 2, area->y + area->height / 2}));
    for (std::size_t i = 0; i < c.numChildren(); ++i) tapCentres(c.childAt(i), world, out);
}

// A clip counts as within itself, and null, as when a touch hits nothing, is within no clip.
bool within(const rt::Clip* c, const rt::Clip& ancestor) {
    for (; c; c = c->parent())
        if (c == &ancestor) return true;
    return false;
}

}  // namespace

std::string PageApp::locate(std::string_view path) const {
    if (!stage_ || !stage_->hasRoot()) return "null";
    const rt::Clip* c = path == "." ? &stage_->root() : stage_->root().findPath(path);
    if (!c) return "null";
    // The first centre where a touch reaches the clip (or a clip inside it);
    // else its registration point.
    std::vector<rt::Point> centres;
    // The parent's matrix is passed because tapCentres applies the clip's own; passing the clip's
    // world matrix would apply it twice.
    tapCentres(*c, c->parent() ? c->parent()->worldMatrix() : rt::Matrix{}, centres);
    rt::Point at = c->worldMatrix().apply({0, 0});
    // Another clip may lie over a centre, so each one is put to the stage's hit test before it is
    // accepted.
    for (const rt::Point& p : centres)
        if (within(stage_->hitTest(p), *c)) {
            at = p;
            break;
        }
    const rt::Point screen = scaling_.toScreen(at);
    return json{{"x", screen.x * cssPerPixel_}, {"y", screen.y * cssPerPixel_}}.dump();
}

void PageApp::watch(std::string_view path) {
    // Watching a path again keeps the labels already noted.
    watched_.try_emplace(std::string(path));
    noteWatched();
}

void PageApp::noteWatched() {
    for (auto& [path, labels] : watched_) {
        const rt::Clip* c = stage_ && stage_->hasRoot() ? stage_->root().findPath(path) : nullptr;
        // A path that names nothing now stays watched, as its clip may appear later. Only changes
        // are kept: A, A, B, A is noted as A, B, A.
        if (!c) continue;
        const std::string_view label = c->currentLabel();
        if (labels.empty() || labels.back() != label) labels.emplace_back(label);
    }
}

std::string PageApp::watched() const { return json(watched_).dump(); }

std::string PageApp::stats() const {
    json s{{"interval", summary(intervals_)}, {"work", summary(work_)}, {"drawn", drawn_}, {"ticks", ticks_}};
    s["firstFrameMs"] = firstFrameMs_ ? json(*firstFrameMs_) : json(nullptr);
    return s.dump();
}

void PageApp::resetStats() {
    // lastFrameMs_ is kept, so the first new interval runs from the last frame before the reset.
    // The first frame's time is kept too.
    intervals_ = {};
    work_ = {};
    drawn_ = ticks_ = 0;
}

std::string PageApp::storeValue(std::string_view store, std::string_view key) {
    if (!stage_) return "null";
    const std::optional<double> v = stage_->storeValue(store, key);
    return v ? rt::formatNumber(*v) : "null";
}

void PageApp::setStoreValue(std::string_view store, std::string_view key, double value) {
    if (!stage_) return;
    stage_->writeStore(store, key, value);
    if (trace_.takeStoreWritten()) saveStore();
}

}  // namespace web
