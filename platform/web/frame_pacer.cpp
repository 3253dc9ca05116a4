#include "platform/web/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace web {

namespace {
bool usable(double rate) { return std::isfinite(rate) && rate > 0; }
}  // namespace

void FramePacer::begin(double nowMs) {
    ticks_ = 0;
    if (!started_) {
        restart(nowMs);
        return;
    }
    // A clock that went back (it should not) adds nothing.
    backlog_ += std::max(0.0, nowMs - lastMs_) / 1000;
    lastMs_ = nowMs;
}

bool FramePacer::next(double frameRate) {
    if (!usable(frameRate) || ticks_ >= maxCatchUp_) return false;
    const double step = 1 / frameRate;
    // A hair of slack: a display at exactly the frame rate must not miss a tick
    // for the rounding of its timestamps.
    if (backlog_ + 1e-6 < step) return false;
    backlog_ = std::max(0.0, backlog_ - step);
    ++ticks_;
    return true;
}

void FramePacer::end(double frameRate) {
    if (ticks_ >= maxCatchUp_ && usable(frameRate)) backlog_ = std::min(backlog_, 1 / frameRate);
}

void FramePacer::restart(double nowMs) {
    started_ = true;
    lastMs_ = nowMs;
    backlog_ = 0;
}

}  // namespace web
