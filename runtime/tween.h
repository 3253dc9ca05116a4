#pragma once
// A tween of one numeric property of a clip, with quadratic ease-in: the
// distance covered grows with the square of the elapsed fraction of the time.
#include <cstdint>
#include <functional>
#include <string>

#include "runtime/events.h"
#include "runtime/tick_clock.h"

namespace rt {

enum class TweenProperty : std::uint8_t { x, y, scaleX, scaleY, rotation, alpha };
const char* tweenPropertyName(TweenProperty p);

struct Tween {
    std::uint32_t id = 0;
    ClipId clip;
    std::string path;  // for the trace
    TweenProperty property = TweenProperty::y;
    double from = 0, to = 0, seconds = 0;
    // Ticks since the start: a tween of N seconds ends on tick N * rate exactly.
    TickClock elapsed;
    ClipId finishOwner;
    std::function<void()> onFinish;
    bool finished = false;

    // Value at an elapsed time; ease-in quad.
    double valueAt(double t) const;
};

}  // namespace rt
