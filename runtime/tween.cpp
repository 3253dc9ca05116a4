/*
 * Names the tween properties and computes a tween's value at a given time.
 */
#include "runtime/tween.h"

#include <algorithm>

namespace rt {

const char* tweenPropertyName(TweenProperty p) {
    switch (p) {
        case TweenProperty::x: return "x";
        case TweenProperty::y: return "y";
        case TweenProperty::scaleX: return "scaleX";
        case TweenProperty::scaleY: return "scaleY";
        case TweenProperty::rotation: return "rotation";
        case TweenProperty::alpha: return "alpha";
    }
    return "?";
}

double Tween::valueAt(double t) const {
    if (seconds <= 0) return to;
    // From 0 to 100 over 2 s, t = 1 gives f = 0.5 and the value 25.
    const double f = std::clamp(t / seconds, 0.0, 1.0);
    return from + (to - from) * f * f;
}

}  // namespace rt
