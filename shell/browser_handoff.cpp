#include "shell/browser_handoff.h"

namespace book {

namespace {
// The stage's seconds are sums of ticks at their rates: a second of ticks may
// come out a hair short of 1 and must still count as one.
constexpr double kRounding = 1e-6;
}  // namespace

bool BrowserHandoff::allows(rt::PageMove move, double nowSeconds) {
    if (move != rt::PageMove::byReader) return false;
    if (last_ && nowSeconds - *last_ < kMinSecondsApart - kRounding) return false;
    last_ = nowSeconds;
    return true;
}

}  // namespace book
