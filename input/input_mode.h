#pragma once
// The input mode is a global setting of the platform that stays as last set.
// Only frame actions set it (a step's set-up, a page's frame 1), never input
// handlers, so what a page receives follows from where its timeline stands.
#include "runtime/clip.h"
#include "runtime/stage.h"

namespace book {

inline void useGestures(rt::Clip& from) { from.stage().setInputMode(rt::InputMode::gestures); }
inline void useTouchPoints(rt::Clip& from) { from.stage().setInputMode(rt::InputMode::touchPoints); }

}  // namespace book
