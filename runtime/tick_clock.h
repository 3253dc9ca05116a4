#pragma once
// Time counted in whole ticks. Adding up a tick's length in seconds drifts:
// thirty ticks of 1/30 s come to a hair under one second, and a position cut to
// whole milliseconds then reads 999. Counting ticks at their rate does not:
// n ticks at r per second are n / r seconds, one division, exact wherever the
// result is (half a second after 15 ticks at 30 fps is 500 ms, not 499.99...).
// When the rate changes, the ticks so far are folded into a sum and counting
// starts again at the new rate.
#include <cstdint>

namespace rt {

class TickClock {
public:
    // The rate a tick of `seconds` stands for. A length of 1/n s gives back n
    // exactly, also where 1 / (1 / n) does not; 0 for a length that is not
    // positive and finite.
    static double rateOf(double seconds);

    // One tick of 1/rate seconds; a rate that is not positive and finite moves nothing.
    void tick(double rate);
    double seconds() const;
    double ms() const;
    std::int64_t ticks() const { return earlierTicks_ + ticks_; }  // all of them, at any rate

private:
    // The ticks counted at earlier rates, in both units, so that neither is
    // rounded twice.
    double earlierSeconds_ = 0;
    double earlierMs_ = 0;
    std::int64_t earlierTicks_ = 0;
    double rate_ = 0;
    std::int64_t ticks_ = 0;  // at rate_
};

}  // namespace rt
