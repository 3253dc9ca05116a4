/*
 * Drives a tree of clips tick by tick: queued events are delivered first, then playheads advance,
 * per-frame handlers run, tweens move their clips, and clips removed along the way are freed last.
 * Showing a frame brings a clip's children in line with its definition and then runs the action
 * bound to that frame. Handlers, frame actions and creation hooks may move, add or remove clips in
 * the middle of this work, so loops compare moveSerial_, structureSerial_ and retired_ with what
 * they saw before and stop or start over on a change. Code that must survive a removal holds a
 * ClipId and looks it up again through the slot table. Definitions can also be swapped while the
 * tree is live, which keeps the clips that still match a placement.
 */
#include "runtime/stage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/text.h"

namespace rt {

namespace {
// Deep enough for any real nesting of clips and re-entrant moves, shallow
// enough that a frame action jumping to its own frame cannot exhaust the stack.
constexpr int kMaxDepth = 64;

// The root has no instance name; traces and reports call it "root".
std::string tracePath(const Clip& c) {
    std::string p = c.path();
    return p.empty() ? std::string("root") : p;
}

std::string describe(const Clip& c) {
    std::string p = tracePath(c);
    if (!c.type().empty()) p += " (" + c.type() + ")";
    return p;
}

}  // namespace

// --- factory

void ClipFactory::addWith(std::string type, MakeWith make) {
    // Registering a type again replaces its maker where it stands, so the lookup in make(), which
    // stops at the first match, finds the newer one.
    for (auto& [t, m] : makers_)
        if (t == type) {
            m = std::move(make);
            return;
        }
    makers_.emplace_back(std::move(type), std::move(make));
}

// A type without a maker gets a plain Clip, so a definition needs no class of its own to be
// placed.
std::unique_ptr<Clip> ClipFactory::make(std::string_view type) const {
    for (const auto& [t, m] : makers_)
        if (t == type) return m();
    return std::make_unique<Clip>();
}

std::string_view ClipFactory::firstLook(std::string_view type, Stage& stage) const {
    for (const auto& [t, f] : firstLooks_)
        if (t == type) return f(stage);
    return {};
}

bool ClipFactory::has(std::string_view type) const {
    return std::any_of(makers_.begin(), makers_.end(), [&](const auto& e) { return e.first == type; });
}

// --- stage

Stage::Stage(Services services)
    : services_(std::move(services)), assets_(&services_.assets), sound_(*this, services_.sound) {
    // The absent clip gets a one-frame definition owned by the stage, so code that reads its
    // definition or frame finds something valid. It is not registered in a slot and has no parent.
    absentDef_.frames = 1;
    absentDef_.scenes.push_back({"", 1, 1});
    absent_ = std::make_unique<Clip>();
    absent_->stage_ = this;
    absent_->def_ = &absentDef_;
    absent_->absent_ = true;
    absent_->playing_ = false;
    // actionAt_ is indexed by frame number starting at 1, so one frame needs two entries; -1 means
    // no action.
    absent_->actionAt_.assign(2, -1);
    slots_.push_back({});  // index 0 is never a clip
}

Stage::~Stage() = default;

void Stage::trace(std::string_view kind, std::string_view details) {
    // Details may carry outside text (addresses): a control character must not
    // split or forge trace lines, nor reach whoever reads them, and '%' is
    // escaped too so that a literal "%0A" cannot pass for an escaped line feed.
    const bool plain = std::all_of(details.begin(), details.end(), [](char ch) {
        // Printable ASCII without '%' goes straight through. A byte of 0x7f or above also fails
        // the test, so non-ASCII text takes the escaping path too.
        const auto u = static_cast<unsigned char>(ch);
        return u >= 0x20 && u < 0x7f && u != '%';
    });
    if (plain) services_.trace.line(tick_, kind, details);
    else services_.trace.line(tick_, kind, escapeControls(details, true));
}

bool Stage::start(std::string_view rootType) {
    const ClipDef* def = assets_->find(rootType);
    if (!def) {
        report("root", "no clip type '" + std::string(rootType) + "'");
        return false;
    }
    // root_ is set before the first frame is shown because showFrame() compares against it to
    // follow scenes. The root comes from no placement, hence -1.
    root_ = makeClip(rootType, *def, nullptr, std::string(), -1);
    root_->onCreated();
    // Marks the root as already advanced in this tick, so advance() leaves it on frame 1 until the
    // next one. Child clips get the same mark when they are placed.
    root_->advancedTick_ = tick_;
    showFrame(*root_, 1);
    return true;
}

// The clip is registered, and so has a working id, before it is in any parent's list; the caller
// owns it and must insert it. Parent and name are set before bindActions(), whose reports describe
// the clip by its path. `def` is kept by pointer and must outlive the clip or be replaced through
// rebind().
std::unique_ptr<Clip> Stage::makeClip(std::string_view type, const ClipDef& def, Clip* parent,
                                      std::string name, int placement) {
    std::unique_ptr<Clip> c = services_.factory.make(type);
    c->stage_ = this;
    c->def_ = &def;
    c->parent_ = parent;
    c->name_ = std::move(name);
    c->placement_ = placement;
    c->frame_ = 1;
    registerClip(*c);
    bindActions(*c);
    return c;
}

// Turns bindings given as scene and frame into a table from absolute frame to binding index, so
// showFrame() needs one lookup. With a scene whose first frame is 11, a binding to its frame 3
// lands at 11 + 3 - 1 = 13. When two bindings name the same frame, the later one wins.
void Stage::bindActions(Clip& c) {
    const ClipDef& def = *c.def_;
    c.actionAt_.assign(static_cast<std::size_t>(def.frames) + 1, -1);
    for (std::size_t i = 0; i < c.bindings_.size(); ++i) {
        const auto& b = c.bindings_[i];
        // A binding without a scene name means the first scene, so the definition must have at
        // least one scene.
        const SceneDef* s = b.scene.empty() ? &def.scenes.front() : def.scene(b.scene);
        if (!s || b.frame < 1 || b.frame > s->frames) {
            report(c, "frame action bound to missing frame " + std::to_string(b.frame) +
                          (b.scene.empty() ? std::string() : " of scene '" + b.scene + "'"));
            continue;
        }
        c.actionAt_[static_cast<std::size_t>(s->first + b.frame - 1)] = static_cast<std::int32_t>(i);
    }
}

// Slots are reused, most recently freed first. retire() has already raised the slot's generation,
// so ids of its former clip do not match the new one.
void Stage::registerClip(Clip& c) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].clip = &c;
    c.id_ = {index, slots_[index].generation};
}

// Null for the empty id, for an index out of range and for a clip that has been retired. Callers
// ask again after running any handler instead of keeping the pointer.
Clip* Stage::get(ClipId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.clip : nullptr;
}

// A handler without an owner counts as having a living one, so it is not silenced when some clip
// leaves.
bool Stage::ownerAlive(ClipId owner) const { return !owner.valid() || get(owner) != nullptr; }

// Moves the playhead, lets the children follow, then runs the frame's action. It can be entered
// again for the same clip from any of those steps. depth_ is shared by all clips, so placing
// nested children and re-entrant moves count towards the same limit; a call over it leaves the
// clip on its current frame.
void Stage::showFrame(Clip& c, int absFrame) {
    if (depth_ >= kMaxDepth) {
        report(c, "frame moves nested too deeply at frame " + std::to_string(absFrame) + "; cut off");
        return;
    }
    ++depth_;
    // Placements depend only on the frame shown, so showing the same frame again
    // (a one-frame clip playing, a jump onto the current frame) changes no child.
    const ClipDef& d = *c.def_;
    const auto at = static_cast<std::size_t>(absFrame);
    // Leaf clips are most of the tree; they have nothing to place.
    const bool places = !d.children.empty() || !c.children_.empty();
    // Adding and removing children is needed on the first showing, on a jump, and on a step
    // forward onto a frame flagged in placementsChangeAt. Going from 4 to 5 consults entry 5,
    // going from 4 to 7 or from the last frame back to 1 forces the scan, and 4 to 4 skips it. A
    // frame beyond the table counts as a change.
    const bool structural = places && (!c.shown_ ||
                                       (absFrame != c.frame_ &&
                                        (absFrame != c.frame_ + 1 || at >= d.placementsChangeAt.size() ||
                                         d.placementsChangeAt[at])));
    c.frame_ = absFrame;
    c.shown_ = true;
    // Any later move of this clip raises moveSerial_, so comparing it with this value tells
    // whether this call is still the latest move.
    const std::uint32_t serial = ++c.moveSerial_;
    if (&c == root_.get()) {
        const SceneDef* scene = &c.def_->sceneOf(absFrame);
        // Only entries into another scene are traced; a jump within the scene is not an entry.
        if (scene != rootScene_) {
            // rootScene_ is updated before the hook runs, so a jump made inside onSceneChange() is
            // compared with the scene just entered. The first scene shown has no predecessor and
            // triggers no hook.
            const SceneDef* left = rootScene_;
            rootScene_ = scene;
            if (!scene->name.empty()) trace("scene", scene->name);
            if (left) c.onSceneChange(left->name);
        }
    }
    if (places) syncChildren(c, structural);
    // If a child's code moved this clip again, that nested call has already dealt with the action
    // of its own frame; running this one too would act for a frame no longer shown. A retired clip
    // runs nothing.
    if (c.moveSerial_ == serial && !c.retired_) {
        const std::int32_t b = c.actionAt_[static_cast<std::size_t>(absFrame)];
        if (b >= 0) (c.*(c.bindings_[static_cast<std::size_t>(b)].fn))();
    }
    --depth_;
}

// Sets position, scale, rotation and alpha for frame f of the parent. Scale and rotation are
// stored before syncMatrix() so that it works from the new values. The other colour multipliers
// and the offsets are left alone.
void Stage::applyPlacement(Clip& child, const Placement& p, int f) {
    child.matrix_.tx = interpolate(p, f, &Keyframe::x, p.x);
    child.matrix_.ty = interpolate(p, f, &Keyframe::y, p.y);
    child.scaleX_ = interpolate(p, f, &Keyframe::scaleX, p.scaleX);
    child.scaleY_ = interpolate(p, f, &Keyframe::scaleY, p.scaleY);
    child.rotation_ = interpolate(p, f, &Keyframe::rotation, p.rotation);
    child.syncMatrix();
    child.color_.alphaMultiplier = interpolate(p, f, &Keyframe::alpha, p.alpha);
}

// Works in three passes: remove children whose span has ended, create those whose span holds the
// frame, then apply keyframes. The first two run only when `structural` is set. Both run clip
// code, and a move of `c` from there brings the children in line itself, so this call gives up as
// soon as the serial differs.
void Stage::syncChildren(Clip& c, bool structural) {
    const ClipDef& d = *c.def_;
    const int f = c.frame_;
    const std::uint32_t serial = c.moveSerial_;
    if (structural) {
        // Goes backwards so that an erased child does not shift those still to be checked. The
        // index is tested again because a removal handler may have shortened the list by more than
        // one.
        for (std::size_t i = c.children_.size(); i-- > 0;) {
            if (i >= c.children_.size()) continue;
            Clip& ch = *c.children_[i];
            // A negative placement marks a child the definition did not place, so the frame has no
            // say over it. Spans include both ends: a child placed from 3 to 5 is still there on
            // frame 5.
            if (ch.placement_ < 0 || ch.leaving_) continue;
            const Placement& p = d.children[static_cast<std::size_t>(ch.placement_)];
            if (f >= p.from && f <= p.to) continue;
            removeChild(c, ch);
            if (c.moveSerial_ != serial || c.retired_) return;
        }
    // Walks placements and children side by side, relying on placed children standing in ascending
    // placement order. With children for placements 0 and 3 and placement 2 now due, j stops at
    // index 1 and the new clip goes between them, which keeps its depth.
    restart:
        std::size_t j = 0;
        std::uint32_t shape = c.structureSerial_;
        for (int pi = 0; pi < static_cast<int>(d.children.size()); ++pi) {
            const Placement& p = d.children[static_cast<std::size_t>(pi)];
            while (j < c.children_.size() && c.children_[j]->placement_ >= 0 &&
                   c.children_[j]->placement_ < pi)
                ++j;
            if (f < p.from || f > p.to) continue;
            // A child on its way out does not fill its placement, so a fresh clip is made even
            // while the old one is still in the list.
            if (j < c.children_.size() && c.children_[j]->placement_ == pi && !c.children_[j]->leaving_) {
                ++j;
                continue;
            }
            const ClipDef* cd = assets_->find(p.type);
            if (!cd) {
                report(c, "no clip type '" + p.type + "' for instance '" + p.instance + "'");
                continue;
            }
            std::unique_ptr<Clip> made = makeClip(p.type, *cd, &c, p.instance, pi);
            // The reference stays good after the pointer is moved into the list, and even if a
            // hook removes the child, because removed clips wait in graveyard_ before being
            // destroyed.
            Clip& child = *made;
            applyPlacement(child, p, f);
            child.visible_ = p.visible;
            c.children_.insert(c.children_.begin() + static_cast<std::ptrdiff_t>(j), std::move(made));
            // Taking the serial after our own insertion means the check at the end of the loop
            // reacts to changes made by the hooks and not to this one.
            shape = ++c.structureSerial_;
            ++j;
            child.advancedTick_ = tick_;
            // The child is already in its parent's list with its placement applied when its code
            // first runs. It is created, then shows frame 1, then is announced to the parent; each
            // later step is skipped if an earlier one retired it.
            child.onCreated();
            if (!child.retired_) showFrame(child, 1);
            if (c.moveSerial_ != serial || c.retired_) return;
            if (!child.retired_) c.onChildPlaced(child);
            if (c.moveSerial_ != serial || c.retired_) return;
            // A hook changed the list, so j may point at the wrong place. The scan starts over,
            // and placements already filled are matched instead of being created twice.
            if (c.structureSerial_ != shape) goto restart;
        }
    }
    // Keyframes must be applied even when no child came or went, since values change between
    // frames. Children with scripted_ set keep the values they have.
    if (!d.hasKeyframes) return;
    for (const auto& ch : c.children_) {
        if (ch->placement_ < 0 || ch->scripted_ || ch->leaving_) continue;
        const Placement& p = d.children[static_cast<std::size_t>(ch->placement_)];
        if (!p.keyframes.empty()) applyPlacement(*ch, p, f);
    }
}

// Tells the clip first, then its descendants, while they are still joined to the tree. The event
// does not bubble; each clip's own listeners get it with that clip as target. The loop uses an
// index because a handler may change the list.
void Stage::notifyRemoved(Clip& c) {
    if (c.listeners_.hasAny(EventType::removed)) {
        Event e;
        e.type = EventType::removed;
        e.target = &c;
        e.currentTarget = &c;
        dispatchOn(c.listeners_, e, seq_);
    }
    for (std::size_t i = 0; i < c.children_.size(); ++i) notifyRemoved(*c.children_[i]);
}

void Stage::removeChild(Clip& parent, Clip& child) {
    if (child.leaving_) return;
    // A notice handler may move the parent again; the child is already on its way out.
    child.leaving_ = true;
    detach(parent, child);
}

// Expects leaving_ to be set already, so that handlers run from here cannot begin the same removal
// again through removeChild().
void Stage::detach(Clip& parent, Clip& child) {
    if (child.placement_ >= 0) parent.onChildLeaving(child);
    notifyRemoved(child);
    // The position is looked up only after the notices, since their handlers may have added or
    // removed siblings.
    auto it = std::find_if(parent.children_.begin(), parent.children_.end(),
                           [&](const std::unique_ptr<Clip>& p) { return p.get() == &child; });
    if (it == parent.children_.end()) return;  // a removal notice took it already
    std::unique_ptr<Clip> owned = std::move(*it);
    parent.children_.erase(it);
    ++parent.structureSerial_;
    retire(*owned);
    // Destruction is put off because the removed clip's own method may still be running further up
    // the call stack.
    graveyard_.push_back(std::move(owned));
}

// Makes the whole subtree unreachable without destroying it. Raising the generation turns existing
// ids stale, and handlers the clip owned on the stage or on web views are dropped along with its
// own list. The early return keeps a slot from being put on the free list twice.
void Stage::retire(Clip& c) {
    if (c.retired_) return;
    c.retired_ = true;
    c.playing_ = false;
    listeners_.dropClip(c.id_);
    for (auto& wv : webViews_) wv->listeners_.dropClip(c.id_);
    c.listeners_.clear();
    Slot& s = slots_[c.id_.index];
    s.clip = nullptr;
    ++s.generation;
    freeSlots_.push_back(c.id_.index);
    for (auto& ch : c.children_) retire(*ch);
}

// --- ticking

void Stage::tick() { tickAt(frameRate_); }

void Stage::tick(double seconds) { tickAt(TickClock::rateOf(seconds)); }

void Stage::tickAt(double rate) {
    // Raised before anything else, so the advancedTick_ and visitedTick_ marks from earlier ticks
    // no longer match and every clip may move again.
    ++tick_;
    clock_.tick(rate);
    // Events queued while dispatching wait for the next tick, so a handler that
    // queues cannot starve the frame.
    for (std::size_t n = queue_.size(); n > 0 && !queue_.empty(); --n) {
        // The event is moved out of the queue before it is delivered, so handlers can queue more
        // without disturbing the one in progress.
        Queued q = std::move(queue_.front());
        queue_.pop_front();
        dispatch(q);
    }
    if (root_) {
        advance(*root_);
    }
    runTicks();
    advanceTweens(rate);
    graveyard_.clear();
}

void Stage::advance(Clip& c) {
    // The mark limits playback to one frame per tick, even if the clip is reached twice or was
    // created during this tick.
    if (c.playing_ && c.advancedTick_ != tick_) {
        c.advancedTick_ = tick_;
        // Playback wraps: with 10 frames, 9 leads to 10 and 10 to 1. A playing one-frame clip goes
        // from 1 to 1, which changes no children but runs its frame action on every tick.
        const int next = c.frame_ >= c.def_->frames ? 1 : c.frame_ + 1;
        showFrame(c, next);
        if (c.retired_) return;
    }
restart:
    const std::uint32_t shape = c.structureSerial_;
    for (std::size_t i = 0; i < c.children_.size(); ++i) {
        Clip& ch = *c.children_[i];
        // After a restart the children already handled are passed over by this mark, while ones
        // inserted anywhere in the list are still reached.
        if (ch.visitedTick_ == tick_) continue;
        ch.visitedTick_ = tick_;
        advance(ch);
        if (c.retired_) return;
        if (c.structureSerial_ != shape) goto restart;
    }
}

void Stage::runTicks() {
    if (!listeners_.hasAny(EventType::enterFrame)) return;
    Event e;
    e.type = EventType::enterFrame;
    // Returning true goes on to the next handler, so a tick whose owner or target has gone is
    // merely skipped. A tick without a target runs with a null one.
    listeners_.dispatch(EventType::enterFrame, seq_, [&](const Handler& fn, ClipId owner, ClipId target) {
        if (!ownerAlive(owner)) return true;
        Clip* t = nullptr;
        if (target.valid() && !(t = get(target))) return true;
        e.target = t;
        e.currentTarget = t;
        fn(e);
        return true;
    });
}

void Stage::advanceTweens(double rate) {
    if (tweens_.empty()) return;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = tweens_[i];
        t.elapsed.tick(rate);
        const double elapsed = t.elapsed.seconds();
        const double v = t.valueAt(elapsed);
        // A tween whose clip has gone has nothing to set but still runs out its time, traces its
        // end and queues its finish call.
        if (Clip* c = get(t.clip)) {
            switch (t.property) {
                case TweenProperty::x: c->setX(v); break;
                case TweenProperty::y: c->setY(v); break;
                case TweenProperty::scaleX: c->setScaleX(v); break;
                case TweenProperty::scaleY: c->setScaleY(v); break;
                case TweenProperty::rotation: c->setRotation(v); break;
                case TweenProperty::alpha: c->setAlpha(v); break;
            }
        }
        // The finish call is queued and runs in the next tick's event pass, so it can start new
        // tweens without changing tweens_ while this loop holds a reference into it. A tween of 0
        // seconds ends the first time it gets here.
        if (elapsed >= t.seconds) {
            t.finished = true;
            trace("tween end", t.path);
            if (t.onFinish) queueCall(std::move(t.onFinish), t.finishOwner);
        }
    }
    // Finished tweens are erased after the loop so that indexes stay valid during it.
    std::erase_if(tweens_, [](const Tween& t) { return t.finished; });
}

std::uint32_t Stage::startTween(Clip& clip, TweenProperty prop, double from, double to, double seconds,
                                std::function<void()> onFinish) {
    // The clip itself owns the finish call here, so the call is dropped if the clip leaves the
    // stage before it runs. The overload below lets another clip own it.
    return startTween(clip, prop, from, to, seconds, clip.id(), std::move(onFinish));
}

std::uint32_t Stage::startTween(Clip& clip, TweenProperty prop, double from, double to, double seconds,
                                ClipId finishOwner, std::function<void()> onFinish) {
    if (clip.isAbsent()) return 0;
    Tween t;
    t.id = nextTweenId_++;
    t.clip = clip.id();
    t.path = tracePath(clip);
    t.property = prop;
    t.from = from;
    t.to = to;
    // A negative, infinite or NaN duration becomes 0, so no tween can run without end.
    t.seconds = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    t.finishOwner = finishOwner;
    t.onFinish = std::move(onFinish);
    trace("tween start", t.path + " " + tweenPropertyName(prop) + " " + formatNumber(from) + " " +
                             formatNumber(to) + " " + formatNumber(t.seconds));
    tweens_.push_back(std::move(t));
    return tweens_.back().id;
}

std::size_t Stage::activeTweens() const { return tweens_.size(); }

void Stage::reportStoreProblems() {
    // Problems are drained after each store operation, so they are reported with the tick in which
    // they came up.
    for (const LocalStore::Problem& p : services_.store.takeProblems()) report("store " + p.store, p.message);
}

void Stage::openStore(std::string_view store) {
    services_.store.open(store);
    reportStoreProblems();
}

std::optional<double> Stage::storeValue(std::string_view store, std::string_view key) {
    const std::optional<double> v = services_.store.get(store, key);
    reportStoreProblems();
    return v;
}

bool Stage::writeStore(std::string_view store, std::string_view key, double value) {
    services_.store.set(store, key, value);
    return flushStore(store);
}

bool Stage::flushStore(std::string_view store) { return tellWrite(store, services_.store.flush(store)); }

// Returns the updated value even when writing it failed; the failure shows up as a report.
double Stage::updateStore(std::string_view store, std::string_view key,
                          const std::function<double(std::optional<double>)>& next) {
    LocalStore::UpdateResult r = services_.store.update(store, key, next);
    tellWrite(store, r.flush);
    return r.value;
}

bool Stage::tellWrite(std::string_view store, const LocalStore::FlushResult& r) {
    reportStoreProblems();
    // Values that did get written are traced even if the flush as a whole failed, and the failure
    // is reported after them.
    for (const auto& [key, value] : r.written)
        trace("store write", std::string(store) + " " + key + "=" + formatNumber(value));
    if (!r.ok) report("store " + std::string(store), "could not be written: " + r.error);
    return r.ok;
}

// --- settings

void Stage::setFrameRate(double fps) {
    // An unusable rate is ignored and the previous one stays, because tick() relies on frameRate_
    // being positive and finite.
    if (!std::isfinite(fps) || fps <= 0) return;
    frameRate_ = fps;
    trace("fps", formatNumber(fps));
}

void Stage::setInputMode(InputMode mode) {
    inputMode_ = mode;
    trace("input-mode", mode == InputMode::gestures ? "gestures" : "touch");
}

// --- handlers

void Stage::addListener(EventType type, ClipId owner, std::string_view name, Handler fn) {
    // The fresh number places this registration after any dispatch now running. If that began at
    // 40 and this gets 41, the handler waits for the next dispatch; a removal numbered 42 likewise
    // lets its handler run one last time.
    listeners_.add(type, owner, name, std::move(fn), nextSeq());
}

void Stage::removeListener(EventType type, ClipId owner, std::string_view name) {
    listeners_.remove(type, owner, name, nextSeq());
}

bool Stage::hasListener(EventType type, ClipId owner, std::string_view name) const {
    return listeners_.has(type, owner, name);
}

void Stage::addTick(ClipId target, ClipId owner, std::string_view name, Handler fn) {
    listeners_.add(EventType::enterFrame, owner, name, std::move(fn), nextSeq(), target);
}

void Stage::removeTick(ClipId target, ClipId owner, std::string_view name) {
    listeners_.remove(EventType::enterFrame, owner, name, nextSeq(), target);
}

// Collects what follows the prefix in the names of deactivate handlers: "handleDeactivateMusic"
// gives "Music", and the bare prefix gives an empty name. Removed entries can linger in the list,
// so they are filtered out, as are those whose owner has gone. Two owners using the same name
// yield it twice.
std::vector<std::string> Stage::trackNames() const {
    constexpr std::string_view prefix = "handleDeactivate";
    std::vector<std::string> names;
    for (const auto& e : listeners_.entries()) {
        if (e.removedSeq != 0 || e.type != EventType::deactivate || !ownerAlive(e.owner)) continue;
        if (std::string_view(e.name).substr(0, prefix.size()) == prefix)
            names.push_back(e.name.substr(prefix.size()));
    }
    return names;
}

// --- input

void Stage::queueTouchBegin(ClipId t) { queue_.push_back({Queued::Kind::touchBegin, t}); }
void Stage::queuePress(ClipId t) { queue_.push_back({Queued::Kind::press, t}); }
void Stage::queueRelease(ClipId t) { queue_.push_back({Queued::Kind::release, t}); }
void Stage::queueClick(ClipId t) { queue_.push_back({Queued::Kind::click, t}); }
void Stage::queueSwipe(ClipId t, int dx, int dy) {
    Queued q{Queued::Kind::swipe, t};
    // Reduces the swipe to a direction per axis: (5, -3) becomes (1, -1).
    q.dx = std::clamp(dx, -1, 1);
    q.dy = std::clamp(dy, -1, 1);
    queue_.push_back(std::move(q));
}
void Stage::queuePan(ClipId t, double dx, double dy, PanPhase phase) {
    Queued q{Queued::Kind::pan, t};
    // NaN and infinity become 0 because dispatch() later rounds these to integers, which has no
    // meaningful result for them.
    q.px = std::isfinite(dx) ? dx : 0;
    q.py = std::isfinite(dy) ? dy : 0;
    q.phase = phase;
    queue_.push_back(std::move(q));
}
void Stage::queueKeyBack() { queue_.push_back({Queued::Kind::key, {}}); }
void Stage::queueDeactivate() { queue_.push_back({Queued::Kind::deactivate, {}}); }
void Stage::queueActivate() { queue_.push_back({Queued::Kind::activate, {}}); }
void Stage::queueWebLocation(std::string url, PageMove move) {
    Queued q{Queued::Kind::webLocation, {}};
    q.text = std::move(url);
    q.move = move;
    queue_.push_back(std::move(q));
}
void Stage::queueWebError(std::string kind) {
    Queued q{Queued::Kind::webError, {}};
    q.text = std::move(kind);
    queue_.push_back(std::move(q));
}
// The owner travels in the target field. Whether it is still alive is checked when the call comes
// up, not here.
void Stage::queueCall(std::function<void()> fn, ClipId owner) {
    Queued q{Queued::Kind::call, owner};
    q.fn = std::move(fn);
    queue_.push_back(std::move(q));
}

void Stage::dispatchOn(ListenerList& list, Event& e, std::uint64_t startSeq) {
    // Stopping propagation does not cut this list short: the remaining handlers on the same clip
    // still run, and dispatchInput() looks at the flag before moving to the parent.
    list.dispatch(e.type, startSeq, [&](const Handler& fn, ClipId owner, ClipId) {
        if (!ownerAlive(owner)) return true;
        fn(e);
        return true;
    });
}

void Stage::dispatchInput(EventType type, Clip* target, Event& e) {
    e.type = type;
    e.target = target;
    // One starting number serves the whole bubble, so a handler armed on a parent by a child's
    // handler does not run for this same event.
    const std::uint64_t startSeq = seq_;
    // The path is fixed before any handler runs and held as ids, so a clip removed on the way is
    // skipped while its former ancestors still get the event. A null target leaves the path empty
    // and goes straight to the stage's listeners.
    std::vector<ClipId> chain;
    for (Clip* c = target; c; c = c->parent_) chain.push_back(c->id_);
    for (ClipId id : chain) {
        Clip* c = get(id);
        if (!c) continue;
        e.currentTarget = c;
        dispatchOn(c->listeners_, e, startSeq);
        if (e.propagationStopped) return;
    }
    e.currentTarget = nullptr;
    dispatchOn(listeners_, e, startSeq);
}

void Stage::dispatch(const Queued& q) {
    using K = Queued::Kind;
    const bool touch = inputMode_ == InputMode::touchPoints;
    Event e;
    switch (q.kind) {
        case K::touchBegin:
        case K::click:
        case K::press:
        case K::release:
        case K::swipe: {
            // Presses, releases and clicks come in either mode (a button must
            // answer a tap in a page that listens for swipes); touch begins only
            // with touch points, swipes only with gestures.
            const bool delivered = q.kind == K::press || q.kind == K::release || q.kind == K::click ||
                                   (touch && q.kind == K::touchBegin) || (!touch && q.kind == K::swipe);
            Clip* target = get(q.target);
            if (!delivered || !target) return;
            e.offsetX = q.dx;
            e.offsetY = q.dy;
            const EventType t = q.kind == K::touchBegin ? EventType::touchBegin
                              : q.kind == K::press      ? EventType::press
                              : q.kind == K::release    ? EventType::release
                              : q.kind == K::click      ? EventType::click
                                                        : EventType::swipe;
            dispatchInput(t, target, e);
            return;
        }
        case K::pan: {
            if (touch) return;
            e.panX = q.px;
            e.panY = q.py;
            // The whole-number offsets are rounded, halves away from zero: 2.6 gives 3 and -0.5
            // gives -1. panX and panY keep the exact movement.
            e.offsetX = static_cast<int>(std::lround(q.px));
            e.offsetY = static_cast<int>(std::lround(q.py));
            e.phase = q.phase;
            Clip* target = q.target.valid() ? get(q.target) : nullptr;
            // A pan aimed at a clip that has since gone is dropped, whereas one queued without a
            // target is delivered to the stage.
            if (q.target.valid() && !target) return;
            dispatchInput(EventType::pan, target, e);
            return;
        }
        case K::key: {
            trace("key", "back");
            e.type = EventType::keyDown;
            e.key = Key::back;
            dispatchOn(listeners_, e, seq_);
            // The platform's own back behaviour follows unless a handler called preventDefault().
            if (!e.defaultPrevented && services_.backDefault) services_.backDefault();
            return;
        }
        case K::deactivate:
        case K::activate: {
            const bool off = q.kind == K::deactivate;
            trace("app", off ? "deactivate" : "activate");
            // Set before the handlers run, so they already see the new state.
            active_ = !off;
            e.type = off ? EventType::deactivate : EventType::activate;
            dispatchOn(listeners_, e, seq_);
            return;
        }
        case K::webLocation: {
            WebView* wv = latestWebView();
            if (!wv) return;
            const WebViewId id = wv->id();
            // Remembers the load count, so that a load started by a locationChanging handler can
            // be told apart from the announced move.
            const std::uint64_t loads = wv->loads_;
            e.type = EventType::locationChanging;
            e.location = q.text;
            e.move = q.move;
            dispatchOn(wv->listeners_, e, seq_);
            // Looked up again by id because a handler may have disposed of the view.
            wv = webView(id);
            if (!wv || wv->disposed_) return;
            // A page that loads something else while the move is announced stays there.
            if (wv->loads_ == loads) wv->location_ = q.text;
            Event changed;
            changed.type = EventType::locationChanged;
            changed.move = q.move;
            // Event::location is only a view, so it refers to this copy; a handler that loads
            // another page would otherwise change the text under the handlers after it.
            const std::string where = wv->location_;
            changed.location = where;
            dispatchOn(wv->listeners_, changed, seq_);
            return;
        }
        case K::webError: {
            WebView* wv = latestWebView();
            if (!wv) return;
            trace("web error", q.text);
            e.type = EventType::webError;
            e.errorKind = q.text;
            dispatchOn(wv->listeners_, e, seq_);
            return;
        }
        case K::call:
            if (q.fn && ownerAlive(q.target)) q.fn();
            return;
    }
}

Clip* Stage::hitTest(Point p) {
    if (!root_) return nullptr;
    return hitTest(*root_, Matrix::identity(), p);
}

Clip* Stage::hitTest(Clip& c, const Matrix& parentWorld, Point p) {
    if (!c.visible_) return nullptr;
    const Matrix world = parentWorld * c.matrix_;
    // Children are tried before the clip itself and from last to first, so the one drawn on top
    // wins. An invisible clip has already ruled out its whole subtree.
    for (std::size_t i = c.children_.size(); i-- > 0;)
        if (Clip* hit = hitTest(*c.children_[i], world, p)) return hit;
    const Point local = world.inverted().apply(p);
    const HitShape& h = c.def_->hit;
    switch (h.kind) {
        case HitShape::Kind::rect:
            if (h.area.contains(local)) return &c;
            break;
        case HitShape::Kind::ellipse: {
            const double rx = h.area.width / 2, ry = h.area.height / 2;
            // Scales the ellipse to a unit circle. For a 100 by 50 area at the origin, (75, 37.5)
            // gives 0.25 + 0.25 = 0.5, a hit, and the corner (100, 50) gives 2, a miss. A zero
            // width or height yields infinity or NaN, which also fails the test.
            const double dx = (local.x - (h.area.x + rx)) / rx, dy = (local.y - (h.area.y + ry)) / ry;
            if (dx * dx + dy * dy <= 1) return &c;
            break;
        }
        case HitShape::Kind::none:
            // Without a hit shape, the bounds of the artwork on the current frame decide, if there
            // are any.
            if (const ArtSpan* a = c.currentArt(); a && a->bounds && a->bounds->contains(local)) return &c;
            break;
    }
    return nullptr;
}

// --- web

WebView& Stage::createWebView() {
    const WebViewId id = nextWebViewId_++;
    webViews_.push_back(std::make_unique<WebView>(*this, services_.web, id));
    services_.web.create(id);
    // The list holds pointers, so this reference stays valid when more views are added.
    return *webViews_.back();
}

WebView* Stage::webView(WebViewId id) {
    for (auto& w : webViews_)
        if (w->id() == id && !w->disposed_) return w.get();
    return nullptr;
}

WebView* Stage::latestWebView() {
    for (auto it = webViews_.rbegin(); it != webViews_.rend(); ++it)
        if (!(*it)->disposed_) return it->get();
    return nullptr;
}

void Stage::openBrowser(std::string_view url) {
    if (!isWebAddress(url)) {
        trace("browser refused", url);
        return;
    }
    trace("browser open", url);
    services_.web.openExternal(url);
}

// --- reports

void Stage::report(const Clip& clip, std::string_view message) {
    const std::string where = describe(clip);
    const int frame = clip.isAbsent() ? 0 : clip.currentFrame();
    // The same message from the same clip on the same frame is recorded once; on another frame it
    // counts as new. The separator keeps neighbouring parts from running together into an equal
    // key.
    std::string key = where + '\x1f' + std::to_string(frame) + '\x1f' + std::string(message);
    if (!reported_.insert(std::move(key)).second) return;
    reports_.push_back({tick_, where, frame, std::string(message)});
    trace("report", where + " frame=" + std::to_string(frame) + " " + std::string(message));
}

void Stage::report(std::string_view where, std::string_view message) {
    std::string key = std::string(where) + '\x1f' + std::string(message);
    if (!reported_.insert(std::move(key)).second) return;
    reports_.push_back({tick_, std::string(where), 0, std::string(message)});
    trace("report", std::string(where) + " " + std::string(message));
}

// --- authoring: definitions edited while the book runs

namespace {
// Where a child whose placement is gone waits to be removed: after every
// placement, so that children placed meanwhile still go in depth order.
constexpr int kPlacementGone = std::numeric_limits<int>::max();

// The placement of `def` that an existing child goes on standing for: of its
// instance name and type, over a span holding the parent's frame.
int placementFor(const ClipDef& def, const Clip& child, int frame, const std::vector<bool>& taken) {
    for (std::size_t i = 0; i < def.children.size(); ++i) {
        const Placement& p = def.children[i];
        // `taken` lets a placement be claimed once, so two children with the same name and type go
        // to two different placements, in list order.
        if (!taken[i] && p.instance == child.name() && p.type == child.type() && frame >= p.from && frame <= p.to)
            return static_cast<int>(i);
    }
    return -1;
}
}  // namespace

// Keeps a pointer to `fresh`, which must therefore outlive its use here, and needs the old
// definitions alive until it returns. It must not be called from clip code or a handler, because
// it destroys removed clips at the end. If the new library lacks the root's type, nothing is
// changed.
bool Stage::replaceAssets(const AssetLibrary& fresh) {
    if (!root_) {
        assets_ = &fresh;
        return true;
    }
    const ClipDef* rootDef = fresh.find(root_->type());
    if (!rootDef) return false;
    std::vector<std::pair<ClipId, ClipId>> gone;  // (parent, child)
    // Rebinding only collects the children to remove. Their notices run handlers, which must not
    // see a tree bound half to old and half to new definitions.
    rebind(*root_, *rootDef, fresh, gone);
    assets_ = &fresh;
    // The old pointer leads into the previous definitions. Refreshing it directly also avoids
    // tracing a scene entry that did not happen.
    rootScene_ = &root_->def_->sceneOf(root_->frame_);
    // Each is on its way out before any removal notice runs, so that a handler
    // moving a clip meanwhile never takes one for a placement of the new definitions.
    for (const auto& [parentId, childId] : gone)
        if (Clip* child = get(childId)) child->leaving_ = true;
    for (const auto& [parentId, childId] : gone) {
        // Both ids are resolved again because an earlier notice may have removed either clip.
        // detach() is called directly since removeChild() returns at once for a clip already
        // marked as leaving.
        Clip* parent = get(parentId);
        Clip* child = get(childId);
        if (parent && child && child->parent_ == parent) detach(*parent, *child);
    }
    placeMissing(root_->id_);
    // Nothing runs now that could still use what was removed, nor the old definitions.
    graveyard_.clear();
    return true;
}

void Stage::rebind(Clip& c, const ClipDef& def, const AssetLibrary& fresh,
                   std::vector<std::pair<ClipId, ClipId>>& gone) {
    // The same frame of the same scene (found by its name), within the new length.
    const SceneDef& was = c.def_->sceneOf(c.frame_);
    // A definition with a single scene takes over whatever the old scene was called. If several
    // exist and none has the name, the scene holding the old absolute frame, capped at the new
    // length, is used.
    const SceneDef* now = def.scenes.size() == 1 ? &def.scenes.front() : def.scene(was.name);
    if (!now) now = &def.sceneOf(std::min(c.frame_, def.frames));
    // Keeps the offset within the scene. Frame 14 of a scene starting at 11 has offset 3; if the
    // new scene starts at 21 and has 3 frames, the result is 21 + min(3, 2) = 23.
    c.frame_ = now->first + std::min(c.frame_ - was.first, now->frames - 1);
    c.def_ = &def;
    // Must follow the change of def_, since the table is sized and filled from it. The action of
    // the current frame is not run again.
    bindActions(c);
    std::vector<bool> taken(def.children.size(), false);
    for (const auto& owned : c.children_) {
        Clip& ch = *owned;
        const int at = ch.leaving_ ? -1 : placementFor(def, ch, c.frame_, taken);
        const ClipDef* childDef = at >= 0 ? fresh.find(def.children[static_cast<std::size_t>(at)].type) : nullptr;
        if (!childDef) {
            // This value is no index into the definition's children, so replaceAssets() must mark
            // the clip as leaving before syncChildren() runs, which checks that mark before using
            // the index.
            ch.placement_ = kPlacementGone;
            gone.emplace_back(c.id_, ch.id_);
            continue;
        }
        taken[static_cast<std::size_t>(at)] = true;
        ch.placement_ = at;
        rebind(ch, *childDef, fresh, gone);
        if (!ch.scripted_) applyPlacement(ch, def.children[static_cast<std::size_t>(at)], c.frame_);
    }
    // Edited definitions may list placements in another order, and syncChildren() searches by
    // ascending index. A stable sort keeps children with equal values in their present order.
    std::stable_sort(c.children_.begin(), c.children_.end(),
                     [](const std::unique_ptr<Clip>& a, const std::unique_ptr<Clip>& b) {
                         return a->placement_ < b->placement_;
                     });
    ++c.structureSerial_;
}

// Fills in children the new definitions ask for, from the top down. It works with ids and a copied
// list because creating clips runs their code, which may remove this clip or its children.
void Stage::placeMissing(ClipId id) {
    Clip* c = get(id);
    if (!c) return;
    if (!c->def_->children.empty()) syncChildren(*c, true);
    if (!(c = get(id))) return;
    std::vector<ClipId> children;
    for (const auto& ch : c->children_) children.push_back(ch->id_);
    for (ClipId child : children) placeMissing(child);
}

bool Stage::jumpToScene(std::string_view scene) {
    // Before start, or for a scene the root does not have, nothing moves and the caller gets
    // false.
    if (!root_ || !root_->def_->scene(scene)) return false;
    root_->playFrom(1, scene);
    return true;
}

}  // namespace rt
