/*
 * Keeps each idle timer as a named tick handler on the eye clip, which arming replaces and firing
 * removes.
 */
#include "characters/idle_timer.h"

#include <utility>

#include "runtime/stage.h"

namespace book {

void armIdle(rt::Clip& cat, rt::Clip& eyes, std::string_view name, rt::Handler handler) {
    cat.stage().removeTick(eyes.id(), cat.id(), name);
    cat.stage().addTick(eyes.id(), cat.id(), name, std::move(handler));
}

void disarmIdle(rt::Clip& cat, rt::Clip& eyes, std::string_view name) {
    cat.stage().removeTick(eyes.id(), cat.id(), name);
}

bool idleFires(rt::Clip& cat, rt::Clip& eyes, std::string_view name, int threshold) {
    if (eyes.currentFrame() <= threshold) return false;
    disarmIdle(cat, eyes, name);
    // Left above the threshold, the eyes would make the next armed timer fire on its first tick.
    eyes.playFrom(1);
    return true;
}

}  // namespace book
