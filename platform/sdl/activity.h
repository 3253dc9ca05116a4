#pragma once
// Whether the book is in front of the child: the window has the focus and is not
// minimised. Reports only real changes, however the window system repeats or
// orders its notices (a minimise usually also takes the focus, for one change).
#include <optional>

namespace sdl {

class ActivityTracker {
public:
    // Each returns the new activity when it changed: false for deactivate, true for activate.
    std::optional<bool> focus(bool has);
    std::optional<bool> minimized(bool is);
    bool active() const { return focused_ && !minimized_; }

private:
    std::optional<bool> update(bool focused, bool minimized);
    bool focused_ = true;  // a new window is taken to be in front until told otherwise
    bool minimized_ = false;
};

}  // namespace sdl
