/*
 * Folds focus and minimise notices into one state: each passes the other flag unchanged to update,
 * which answers only when active() flips.
 */
#include "platform/sdl/activity.h"

namespace sdl {

std::optional<bool> ActivityTracker::update(bool focused, bool minimized) {
    const bool was = active();
    focused_ = focused;
    minimized_ = minimized;
    if (active() == was) return std::nullopt;
    return active();
}

std::optional<bool> ActivityTracker::focus(bool has) { return update(has, minimized_); }

std::optional<bool> ActivityTracker::minimized(bool is) { return update(focused_, is); }

}  // namespace sdl
