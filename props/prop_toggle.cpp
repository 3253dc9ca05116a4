/*
 * Decides what a tap does to a prop and installs that decision as a touch-begin listener. Arming
 * captures the ids of target and owner along with the rule. At the tap the handler looks the
 * target up and hands it to `toggleProp`, which plays "ON" from "standby" and otherwise asks
 * `playsOff`.
 */
#include "props/prop_toggle.h"

#include <string>

#include "runtime/stage.h"

namespace book {

namespace {

// The switch the street lamps make before they light up.
constexpr std::string_view kLampSwitch = "TRANS_1_lampione";

bool playsOff(const rt::Clip& prop, ToggleRule rule) {
    switch (rule) {
    case ToggleRule::twoWay:
    case ToggleRule::twoWaySound: return true;
    case ToggleRule::byLabel: return prop.currentLabel() == "stop_foglie";
    case ToggleRule::byFrame: return prop.currentFrame() > 25;
    case ToggleRule::byFrame27: return prop.currentFrame() == 27;
    case ToggleRule::onOnly:
    case ToggleRule::once: return false;
    }
    return false;
}

}  // namespace

void toggleProp(rt::Clip& prop, ToggleRule rule) {
    // `once` skips the label check, so it restarts "ON" even on a prop under way.
    if (rule == ToggleRule::once || prop.currentLabel() == "standby") {
        if (rule == ToggleRule::twoWaySound) prop.stage().sound().play(kLampSwitch);
        prop.playFrom("ON");
        return;
    }
    if (playsOff(prop, rule)) prop.playFrom("OFF");
}

void armPropToggle(rt::Clip& owner, rt::Clip& prop, std::string_view name, ToggleRule rule) {
    armPropToggle(owner, prop, prop, name, rule);
}

void armPropToggle(rt::Clip& owner, rt::Clip& tapArea, rt::Clip& target, std::string_view name,
                   ToggleRule rule) {
    // The target is reached through its id, not held: the scene may replace it
    // while the tap area stays.
    rt::Stage& stage = tapArea.stage();
    const rt::ClipId targetId = target.id();
    const rt::ClipId ownerId = owner.id();
    // The handler keeps its own copy of the name, since the view passed in need not live until the
    // tap.
    tapArea.addListener(rt::EventType::touchBegin, ownerId, name,
                        [&stage, targetId, ownerId, rule, handler = std::string(name)](rt::Event& e) {
                            rt::Clip* prop = stage.get(targetId);
                            if (!prop) return;
                            // The listener sits on the tap area, which may be another clip than
                            // the prop, so it is removed from `currentTarget`.
                            if (rule == ToggleRule::once && e.currentTarget)
                                e.currentTarget->removeListener(rt::EventType::touchBegin, ownerId, handler);
                            toggleProp(*prop, rule);
                        });
}

// `prop` here is the clip that carries the listener: for a prop armed through a tap area, that is
// the tap area.
void removePropToggle(rt::Clip& owner, rt::Clip& prop, std::string_view name) {
    prop.removeListener(rt::EventType::touchBegin, owner.id(), name);
}

}  // namespace book
