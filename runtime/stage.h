#pragma once
// The stage: the context every clip runs in. It owns the story timeline (the
// root clip), the handler registries of the app, the input queue, tweens, web
// views, and the book's view of the platform's services. Nothing here is global.
//
// One tick (one frame at the current frame rate), in this order:
//  1. dispatch queued input, app and web events and tween finishes, one at a
//     time, in the order they were queued;
//  2. advance every playing clip one frame, parents before children (a clip that
//     was moved earlier in the tick is not advanced again), running the frame
//     actions that become due (children's first frames before their parent's);
//  3. run the per-frame tick handlers in registration order;
//  4. advance tweens (a tween that completes queues its finish for the next tick);
//  5. free the clips that left the stage during the tick.
// The platform renders after tick() returns.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/clip.h"
#include "runtime/definition.h"
#include "runtime/device.h"
#include "runtime/events.h"
#include "runtime/random.h"
#include "runtime/sound.h"
#include "runtime/store.h"
#include "runtime/tick_clock.h"
#include "runtime/trace.h"
#include "runtime/tween.h"
#include "runtime/webview.h"

namespace rt {

class Stage;

// Makes the C++ class of a clip type; types without a class are plain clips.
// A maker may carry what its clips are made with (settings given at launch).
class ClipFactory {
public:
    using Make = std::unique_ptr<Clip> (*)();
    using MakeWith = std::function<std::unique_ptr<Clip>()>;
    // The label a clip of a type shows first where its own code chooses it on
    // coming on stage (a title by the device's language), so that a player can
    // draw it ahead; empty where the timeline's frame 1 says.
    using FirstLook = std::string_view (*)(Stage&);
    template <class T>
    void add(std::string type) {
        if constexpr (requires(Stage& s) { T::firstLook(s); }) firstLooks_.emplace_back(type, &T::firstLook);
        add(std::move(type), [] { return std::unique_ptr<Clip>(std::make_unique<T>()); });
    }
    void add(std::string type, Make make) { addWith(std::move(type), make); }
    void addWith(std::string type, MakeWith make);
    std::unique_ptr<Clip> make(std::string_view type) const;
    bool has(std::string_view type) const;
    std::string_view firstLook(std::string_view type, Stage& stage) const;

private:
    std::vector<std::pair<std::string, MakeWith>> makers_;
    std::vector<std::pair<std::string, FirstLook>> firstLooks_;
};

enum class InputMode : std::uint8_t { touchPoints, gestures };

struct Services {
    const AssetLibrary& assets;
    const ClipFactory& factory;
    SoundBackend& sound;
    WebBackend& web;
    LocalStore& store;
    RandomSource& random;
    DeviceInfo device;
    Trace& trace;
    // What the device does with a Back key press nobody cancelled (may be empty).
    std::function<void()> backDefault;
};

struct Report {
    std::uint64_t tick;
    std::string clip;
    int frame;
    std::string message;
};

// Read-only text view of the story's shared variables, for tools and tests.
class GlobalsView {
public:
    virtual ~GlobalsView() = default;
    // Each field as name and text, in a fixed order.
    virtual std::vector<std::pair<std::string, std::string>> globalsText() const = 0;
};

class Stage {
public:
    static constexpr double kWidth = 1024;
    static constexpr double kHeight = 768;

    explicit Stage(Services services);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // Creates the story timeline from `rootType` and shows its frame 1.
    bool start(std::string_view rootType);
    // One frame at the current frame rate, as the players run it.
    void tick();
    // One tick of `seconds` (tests and tools that step time themselves).
    void tick(double seconds);
    std::uint64_t tickCount() const { return tick_; }
    // The time the ticks so far stand for, each at its own rate (virtual
    // headless, the frames' in a player): for rules of the book in seconds.
    double seconds() const { return clock_.seconds(); }
    const TickClock& clock() const { return clock_; }

    Clip& root() { return *root_; }
    bool hasRoot() const { return root_ != nullptr; }
    Clip* get(ClipId id) const;  // null when stale
    Clip& absent() { return *absent_; }
    const AssetLibrary& assets() const { return *assets_; }
    const ClipFactory& factory() const { return services_.factory; }

    // --- services
    Sound& sound() { return sound_; }
    LocalStore& store() { return services_.store; }
    // Writes a store to disk, tracing each key written; a failure is reported.
    bool flushStore(std::string_view store);
    // Opens a store and reports, once, what was wrong with its file.
    void openStore(std::string_view store);
    std::optional<double> storeValue(std::string_view store, std::string_view key);
    // Sets a value and writes its store at once, so that nothing set is lost to a
    // crash; a failed write is reported and the value stays in memory.
    bool writeStore(std::string_view store, std::string_view key, double value);
    // Moves a value on and writes it at once, under the store's lock and from the file
    // as it is now, so that players sharing the store never both move it from the same
    // reading (LocalStore::update); traced and reported as writeStore. Returns the value
    // `next` gave.
    double updateStore(std::string_view store, std::string_view key,
                       const std::function<double(std::optional<double>)>& next);
    RandomSource& random() { return services_.random; }
    const DeviceInfo& device() const { return services_.device; }
    void trace(std::string_view kind, std::string_view details);

    // --- display settings
    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps);
    InputMode inputMode() const { return inputMode_; }
    void setInputMode(InputMode mode);

    // --- stage-level handlers: per-frame ticks, pans on the whole stage, keys,
    // app deactivate/activate. Owner {} means a free handler that lives until removed.
    void addListener(EventType type, ClipId owner, std::string_view name, Handler fn);
    void removeListener(EventType type, ClipId owner, std::string_view name);
    bool hasListener(EventType type, ClipId owner, std::string_view name) const;
    ListenerList& listeners() { return listeners_; }
    // Per-frame tick armed for a clip (removed with it).
    void addTick(ClipId target, ClipId owner, std::string_view name, Handler fn);
    void removeTick(ClipId target, ClipId owner, std::string_view name);
    // Whether the app has focus: false from a deactivate event (before its
    // handlers run) until the next activate event; true at launch.
    bool appActive() const { return active_; }
    // Names of the registered deactivate handlers "handleDeactivateX", as X.
    std::vector<std::string> trackNames() const;

    // --- input, queued for the next tick
    void queueTouchBegin(ClipId target);
    void queuePress(ClipId target);
    void queueRelease(ClipId target);
    void queueClick(ClipId target);
    void queueSwipe(ClipId target, int dx, int dy);
    void queuePan(ClipId target, double dx, double dy, PanPhase phase);  // target {}: the stage
    void queueKeyBack();
    void queueDeactivate();
    void queueActivate();
    // The newest web page moves to `url`, as `move` says it was moved.
    void queueWebLocation(std::string url, PageMove move);
    void queueWebError(std::string kind = "io");
    void queueCall(std::function<void()> fn, ClipId owner = {});  // skipped if the owner has left
    // Topmost visible clip drawn or hit at a stage point; null for none.
    Clip* hitTest(Point stagePoint);

    // --- tweens
    // The finish runs, after the frame in which the tween completes, as a handler
    // of `finishOwner`: not at all if that clip has left by then. The tweened clip
    // leaving early only stops the property writes; the finish still comes on time.
    std::uint32_t startTween(Clip& clip, TweenProperty prop, double from, double to, double seconds,
                             ClipId finishOwner, std::function<void()> onFinish);
    // As above, with the tweened clip as the finish's owner.
    std::uint32_t startTween(Clip& clip, TweenProperty prop, double from, double to, double seconds,
                             std::function<void()> onFinish);
    std::size_t activeTweens() const;

    // --- web
    WebView& createWebView();
    WebView* webView(WebViewId id);
    WebView* latestWebView();  // the newest one not disposed
    void openBrowser(std::string_view url);

    // --- problems with content: reported once each
    void report(const Clip& clip, std::string_view message);
    void report(std::string_view where, std::string_view message);  // not tied to a clip
    const std::vector<Report>& reports() const { return reports_; }

    // --- authoring: move the story timeline to frame 1 of a scene, as a jump
    bool jumpToScene(std::string_view scene);
    // Definitions edited while the book runs: every clip on stage goes on from
    // those of `fresh` (the same clip types, as they are now). Each keeps its
    // instance, handlers, fields and playing state, and its frame (in the scene
    // of the same name, within the new length), and takes on the new labels,
    // art, hit shape and, unless code has moved it, the position its placement
    // now gives. A child whose placement is gone (its instance name and type
    // no longer placed over the parent's frame) is removed, as any child that
    // stops being placed; what the new definitions place at the frames shown
    // now is placed, on its frame 1. No other frame action runs again. False,
    // with nothing changed, when `fresh` lacks the story timeline's type.
    // Between ticks only. `fresh` must stay as long as the stage uses it; the
    // library used before may go once this returns.
    bool replaceAssets(const AssetLibrary& fresh);

private:
    friend class Clip;
    friend class WebView;

    struct Queued {
        enum class Kind : std::uint8_t {
            touchBegin, press, release, click, swipe, pan, key, deactivate, activate,
            webLocation, webError, call
        };
        Kind kind;
        ClipId target{};
        int dx = 0, dy = 0;
        double px = 0, py = 0;
        PanPhase phase = PanPhase::update;
        PageMove move = PageMove::byPage;
        std::string text{};
        std::function<void()> fn{};
    };

    void reportStoreProblems();
    // Traces and reports what a store's write came to; true when it was written.
    bool tellWrite(std::string_view store, const LocalStore::FlushResult& r);

    // clip lifecycle
    std::unique_ptr<Clip> makeClip(std::string_view type, const ClipDef& def, Clip* parent,
                                   std::string name, int placement);
    void registerClip(Clip& c);
    void bindActions(Clip& c);  // the class's frame actions onto the frames of its definition
    void showFrame(Clip& c, int absFrame);
    void syncChildren(Clip& c, bool structural);
    void applyPlacement(Clip& child, const Placement& p, int parentFrame);
    void removeChild(Clip& parent, Clip& child);
    void detach(Clip& parent, Clip& child);  // a child already marked as leaving
    void rebind(Clip& c, const ClipDef& def, const AssetLibrary& fresh, std::vector<std::pair<ClipId, ClipId>>& gone);
    void placeMissing(ClipId clip);
    void notifyRemoved(Clip& c);
    void retire(Clip& c);
    void advance(Clip& c);

    // dispatch
    void dispatch(const Queued& q);
    void dispatchInput(EventType type, Clip* target, Event& e);
    void dispatchOn(ListenerList& list, Event& e, std::uint64_t startSeq);
    void tickAt(double rate);
    void runTicks();
    void advanceTweens(double rate);
    bool ownerAlive(ClipId owner) const;
    std::uint64_t nextSeq() { return ++seq_; }
    Clip* hitTest(Clip& c, const Matrix& parentWorld, Point p);

    Services services_;
    const AssetLibrary* assets_;  // services_.assets, or what replaceAssets was given last
    Sound sound_;
    std::unique_ptr<Clip> root_;
    std::unique_ptr<Clip> absent_;
    ClipDef absentDef_;

    struct Slot {
        Clip* clip = nullptr;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::unique_ptr<Clip>> graveyard_;

    ListenerList listeners_;  // stage and app handlers, per-frame ticks
    std::deque<Queued> queue_;
    std::vector<Tween> tweens_;
    std::uint32_t nextTweenId_ = 1;
    std::vector<std::unique_ptr<WebView>> webViews_;
    WebViewId nextWebViewId_ = 1;

    std::vector<Report> reports_;
    std::set<std::string, std::less<>> reported_;

    std::uint64_t tick_ = 0;
    TickClock clock_;
    std::uint64_t seq_ = 1;
    int depth_ = 0;  // nested frame moves, to cut off unbounded re-entry
    double frameRate_ = 30;
    bool active_ = true;
    InputMode inputMode_ = InputMode::touchPoints;
    const SceneDef* rootScene_ = nullptr;  // the story timeline's scene, to trace entries
};

}  // namespace rt
