/*
 * Arms and removes touch-begin listeners under the owner's id and a handler name; removal must
 * give the same pair as arming.
 */
#include "input/guarded_tap.h"

#include <string>

#include "runtime/stage.h"

namespace book {

void armGuardedTap(rt::Clip& owner, rt::Clip& cat, const GuardedTap& tap) {
    // The sound and label are copied into strings, so the listener does not depend on the caller's
    // text staying alive.
    cat.addListener(rt::EventType::touchBegin, owner.id(), tap.name,
                    [bound = tap.bound, sound = std::string(tap.sound), label = std::string(tap.label)](rt::Event& e) {
                        rt::Clip* c = e.currentTarget;
                        if (!c || c->currentFrame() >= bound) return;
                        if (!sound.empty()) c->stage().sound().play(sound);
                        c->playFrom(label);
                    });
}

void removeGuardedTap(rt::Clip& owner, rt::Clip& cat, std::string_view name) {
    cat.removeListener(rt::EventType::touchBegin, owner.id(), name);
}

}  // namespace book
