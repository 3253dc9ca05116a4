/*
 * Keeps one Stroke per tracked pointer and turns its course into queued stage events. down records
 * the clip under the point, move only gathers movement, and beginTick sends that movement on as
 * pans. up, cancelAll and a repeated down all end a stroke through finish, which queues the
 * closing events but leaves removal from strokes_ to its caller.
 */
#include "platform/sdl/stroke.h"

#include <algorithm>
#include <cmath>

#include "runtime/stage.h"

namespace sdl {

namespace {
int sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
}  // namespace

SwipeOffsets swipeOffsets(double dx, double dy, double diagonalRatio) {
    const double ax = std::abs(dx), ay = std::abs(dy);
    const double major = std::max(ax, ay);
    if (!(major > 0)) return {};
    // With a ratio of 0.5, (40, -25) needs 20 on each axis and gives {1, -1}, while (40, -15)
    // gives {1, 0}.
    const double minorNeeded = diagonalRatio * major;
    return {ax >= minorNeeded ? sign(dx) : 0, ay >= minorNeeded ? sign(dy) : 0};
}

StrokeRecognizer::StrokeRecognizer(rt::Stage& stage, GestureThresholds thresholds)
    : stage_(stage), thresholds_(thresholds) {}

StrokeRecognizer::Stroke* StrokeRecognizer::find(PointerId pointer) {
    auto it = std::find_if(strokes_.begin(), strokes_.end(), [&](const Stroke& s) { return s.pointer == pointer; });
    return it == strokes_.end() ? nullptr : &*it;
}

rt::ClipId StrokeRecognizer::clipAt(rt::Point p) {
    rt::Clip* c = stage_.hitTest(p);
    return c ? c->id() : rt::ClipId{};
}

void StrokeRecognizer::down(PointerId pointer, rt::Point at, double ms) {
    // A down without its up (the up went to another window): close the old stroke first.
    if (Stroke* old = find(pointer)) {
        finish(*old, old->last, ms, true);
        // finish does not remove the stroke, and a leftover would be what find returns for this
        // pointer.
        std::erase_if(strokes_, [&](const Stroke& s) { return s.pointer == pointer; });
    }
    const bool gestures = stage_.inputMode() == rt::InputMode::gestures;
    // A pan belongs to one stroke, so gestures follow a single finger.
    const bool gestureBusy = std::any_of(strokes_.begin(), strokes_.end(), [](const Stroke& s) { return s.gestures; });
    // A refused pointer gets no record, so its later move and up find nothing and are ignored.
    if (gestureBusy || (gestures && !strokes_.empty())) return;

    Stroke s;
    s.pointer = pointer;
    // The mode is fixed here: the stroke ends by these rules even if the stage changes mode
    // meanwhile.
    s.gestures = gestures;
    s.pressed = clipAt(at);
    s.start = s.last = at;
    s.startMs = ms;
    if (s.pressed.valid()) {
        if (!gestures) stage_.queueTouchBegin(s.pressed);
        stage_.queuePress(s.pressed);
    }
    strokes_.push_back(s);
}

void StrokeRecognizer::move(PointerId pointer, rt::Point at, double) {
    Stroke* s = find(pointer);
    if (!s) return;
    if (s->gestures) {
        // Movement counts from the start, before panning begins. With panStart at 10, two moves of
        // 6 in a line make a first pan of 12.
        s->pendingX += at.x - s->last.x;
        s->pendingY += at.y - s->last.y;
        if (!s->panning && std::hypot(at.x - s->start.x, at.y - s->start.y) > thresholds_.panStart)
            s->panning = true;
    }
    s->last = at;
}

void StrokeRecognizer::beginTick() {
    for (Stroke& s : strokes_) {
        if (!s.panning || (s.pendingX == 0 && s.pendingY == 0)) continue;
        stage_.queuePan(s.pressed, s.pendingX, s.pendingY, rt::PanPhase::update);
        s.pendingX = s.pendingY = 0;
    }
}

void StrokeRecognizer::up(PointerId pointer, rt::Point at, double ms) {
    Stroke* s = find(pointer);
    if (!s) return;
    // Adds the last stretch to the pending movement, so that the pan's end carries it.
    move(pointer, at, ms);
    finish(*s, at, ms, false);
    std::erase_if(strokes_, [&](const Stroke& x) { return x.pointer == pointer; });
}

void StrokeRecognizer::cancelAll() {
    // The time of 0 has no effect, as a cancelled stroke never swipes.
    for (Stroke& s : strokes_) finish(s, s.last, 0, true);
    strokes_.clear();
}

void StrokeRecognizer::finish(Stroke& s, rt::Point at, double ms, bool cancelled) {
    const rt::ClipId under = clipAt(at);
    if (s.gestures) {
        const double dx = at.x - s.start.x, dy = at.y - s.start.y;
        const bool quick = ms - s.startMs <= thresholds_.swipeMaxMs;
        if (!cancelled && quick && std::hypot(dx, dy) >= thresholds_.swipeDistance && s.pressed.valid()) {
            const SwipeOffsets o = swipeOffsets(dx, dy, thresholds_.diagonalRatio);
            stage_.queueSwipe(s.pressed, o.dx, o.dy);
        }
        // Sent even when nothing is pending, so a pan that began gets its end.
        if (s.panning) stage_.queuePan(s.pressed, s.pendingX, s.pendingY, rt::PanPhase::end);
        if (under.valid()) stage_.queueRelease(under);
        // Buttons answer clicks in either mode (the home button in a chapter).
        if (!cancelled && under.valid() && under == s.pressed) stage_.queueClick(under);
        return;
    }
    if (under.valid()) stage_.queueRelease(under);
    if (!cancelled && under.valid() && under == s.pressed) stage_.queueClick(under);
}

}  // namespace sdl
