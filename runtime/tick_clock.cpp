/*
 * Keeps time as a tick count at the current rate plus sums folded from earlier rates, dividing
 * only when asked.
 */
#include "runtime/tick_clock.h"

#include <cmath>

namespace rt {

double TickClock::rateOf(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    const double rate = 1 / seconds;
    if (!std::isfinite(rate)) return 0;
    // Frame rates are whole numbers; 1 / (1 / 49.0) is not quite 49.
    const double whole = std::round(rate);
    return whole > 0 && std::abs(rate - whole) <= whole * 1e-12 ? whole : rate;
}

void TickClock::tick(double rate) {
    if (!std::isfinite(rate) || rate <= 0) return;
    // Fold before rate_ and ticks_ change, as seconds() and ms() read both. The first tick folds
    // zeros, since rate_ starts at 0.
    if (rate != rate_) {
        earlierSeconds_ = seconds();
        earlierMs_ = ms();
        earlierTicks_ += ticks_;
        rate_ = rate;
        ticks_ = 0;
    }
    ++ticks_;
}

double TickClock::seconds() const { return ticks_ == 0 ? earlierSeconds_ : earlierSeconds_ + double(ticks_) / rate_; }

double TickClock::ms() const {
    return ticks_ == 0 ? earlierMs_ : earlierMs_ + double(ticks_) * 1000 / rate_;
}

}  // namespace rt
