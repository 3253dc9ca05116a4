#pragma once
// Turns pointer strokes (a mouse button or a finger, down .. move .. up) into the
// stage's input events. No SDL here: positions arrive in stage units and times in
// milliseconds, so the rules can be tested without a window.
//
// Touch points mode (the mode when the stroke began):
//   down -> touch begin + press on the clip under the point;
//   up   -> release on the clip under the point, and a click when that is the
//           clip the stroke pressed.
// Gestures mode:
//   down -> press on the clip under the point;
//   move -> once the stroke has left a small circle around its start it pans:
//           the movement gathered since the last pan event goes out as one pan
//           update per tick (beginTick), aimed at the pressed clip or the stage;
//   up   -> a swipe on the pressed clip when the stroke was long and quick
//           enough, then the pan's end with the movement still pending, then the
//           release on the clip under the point, and a click when that is the
//           pressed clip. The swipe always precedes the release that ends its
//           stroke, which the tap guard relies on.
// The stage decides which kinds a mode delivers; this class only produces them.
// Gestures mode follows one stroke at a time (a second finger is ignored); in
// touch points mode every finger taps on its own.
#include <cstdint>
#include <vector>

#include "runtime/events.h"
#include "runtime/geometry.h"

namespace rt {
class Stage;
}

namespace sdl {

using PointerId = std::int64_t;

struct GestureThresholds {
    double swipeDistance = 40;  // stage units from start to end; small hands make short flicks
    double swipeMaxMs = 600;    // a slower stroke is a drag, not a swipe
    double diagonalRatio = 0.5; // the minor axis counts when at least this share of the major
    double panStart = 10;       // stage units from the start before a drag pans
};

// Offsets in {-1, 0, +1} of a movement; {0, 0} for none.
struct SwipeOffsets {
    int dx = 0;
    int dy = 0;
    bool operator==(const SwipeOffsets&) const = default;
};
SwipeOffsets swipeOffsets(double dx, double dy, double diagonalRatio);

class StrokeRecognizer {
public:
    explicit StrokeRecognizer(rt::Stage& stage, GestureThresholds thresholds = {});

    void down(PointerId pointer, rt::Point at, double ms);
    void move(PointerId pointer, rt::Point at, double ms);
    void up(PointerId pointer, rt::Point at, double ms);
    // Ends every stroke without a click or swipe (the window lost the pointer):
    // pans end, and the clip under each stroke's last point gets its release.
    void cancelAll();
    // Call before each stage tick: sends the pan movement gathered since the last one.
    void beginTick();

    const GestureThresholds& thresholds() const { return thresholds_; }
    bool active() const { return !strokes_.empty(); }

private:
    struct Stroke {
        PointerId pointer = 0;
        bool gestures = false;
        rt::ClipId pressed{};
        rt::Point start, last;
        double startMs = 0;
        bool panning = false;
        double pendingX = 0, pendingY = 0;  // pan movement not yet sent
    };

    Stroke* find(PointerId pointer);
    rt::ClipId clipAt(rt::Point p);
    void finish(Stroke& s, rt::Point at, double ms, bool cancelled);

    rt::Stage& stage_;
    GestureThresholds thresholds_;
    std::vector<Stroke> strokes_;
};

}  // namespace sdl
