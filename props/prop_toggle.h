#pragma once
// The tap rules of scenery props. A scene arms one on a prop (or on a tap area
// beside it) as a touch-begin handler; at "standby" every rule plays the prop
// from "ON", and the rules differ in when a tap on a prop under way plays "OFF".
// A rule reads only the prop's current label or frame at the moment of the tap.
#include <string_view>

#include "runtime/clip.h"

namespace book {

enum class ToggleRule {
    twoWay,         // "OFF" whenever the prop is not at "standby"
    twoWaySound,    // as twoWay; from "standby" the street lamp's switch sounds first
    onOnly,         // nothing unless the prop is at "standby"
    byLabel,        // "OFF" when the current label is "stop_foglie"
    byFrame,        // "OFF" when the current frame is above 25
    byFrame27,      // "OFF" when the current frame is exactly 27
    once,           // "ON" whatever the label, then the handler takes itself off
};

// Applies the rule to `prop` once. `once` applies like onOnly without the label
// check; taking the handler off is the armed handler's business.
void toggleProp(rt::Clip& prop, ToggleRule rule);

// Arms the rule as a touch-begin handler named `name` on `prop`, owned by `owner`.
void armPropToggle(rt::Clip& owner, rt::Clip& prop, std::string_view name, ToggleRule rule);
// As above, but a touch on `tapArea` applies the rule to `target`.
void armPropToggle(rt::Clip& owner, rt::Clip& tapArea, rt::Clip& target, std::string_view name, ToggleRule rule);
void removePropToggle(rt::Clip& owner, rt::Clip& prop, std::string_view name);

}  // namespace book
