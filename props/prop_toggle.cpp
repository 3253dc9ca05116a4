#include "props/prop_toggle.h"

namespace book {

void toggleProp(rt::Clip& prop, ToggleRule rule) {
    const std::string_view label = prop.currentLabel();
    if (label == "standby") {
        prop.playFrom("ON");
        return;
    }
    const bool underWay = rule == ToggleRule::byLabel ? label == "stop_foglie" : prop.currentFrame() > 25;
    if (underWay) prop.playFrom("OFF");
}

void armPropToggle(rt::Clip& owner, rt::Clip& prop, std::string_view name, ToggleRule rule) {
    prop.addListener(rt::EventType::touchBegin, owner.id(), name, [rule](rt::Event& e) {
        if (e.currentTarget) toggleProp(*e.currentTarget, rule);
    });
}

}  // namespace book
