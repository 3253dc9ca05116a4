#pragma once
// The cats' idle timers. A standby clip keeps a handler on the per-frame tick of
// its eye clip; once the eyes show a frame above the handler's threshold the
// handler takes itself off, restarts the eyes and the cat draws an idle. The
// eyes are never restarted by arming, so idles come a threshold's worth of eye
// frames apart, counted from the last one.
#include <string_view>

#include "runtime/clip.h"

namespace book {

// Registers `handler` as `name` on the eyes' per-frame tick, owned by `cat`.
// An earlier registration is taken off first, so the handler runs once a tick.
void armIdle(rt::Clip& cat, rt::Clip& eyes, std::string_view name, rt::Handler handler);
void disarmIdle(rt::Clip& cat, rt::Clip& eyes, std::string_view name);

// The test a handler makes each tick: when the eyes are above `threshold` it
// disarms `name`, plays the eyes from frame 1 and returns true (the caller then
// draws its idle); otherwise it does nothing.
bool idleFires(rt::Clip& cat, rt::Clip& eyes, std::string_view name, int threshold);

}  // namespace book
