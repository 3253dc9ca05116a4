/*
 * Ticks a TickClock at given rates and checks the time and count it reports, then checks rateOf,
 * which turns a tick length in seconds back into a rate. The rate may change between ticks of one
 * clock, so time has to add up across stretches of different rates. A length that rateOf cannot
 * use comes back as 0, a rate that tick ignores.
 */
#include "runtime/tick_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using rt::TickClock;

struct Stretch {
    double rate;
    int ticks;
};

// Whole ticks come to whole milliseconds: what a position cut to whole ms must
// read after them. Summing 1/30 s instead reads 499, 1999 and 3999.
TEST(TickClock, WholeTicksAreExactTimes) {
    struct Case {
        std::vector<Stretch> runs;
        double ms;
    };
    const Case cases[] = {
        {{{30, 15}}, 500},
        {{{30, 60}}, 2000},
        {{{30, 120}}, 4000},
        {{{30, 30}}, 1000},
        {{{49, 49}}, 1000},
        {{{1000, 21570}}, 21570},
        {{{60, 60}, {30, 30}}, 2000},  // the web pages' 60 fps, then the book's 30
        {{{30, 15}, {60, 30}, {30, 15}}, 1500},
        {{}, 0},
    };
    for (const Case& c : cases) {
        TickClock clock;
        std::int64_t ticks = 0;
        for (const Stretch& r : c.runs)
            for (int i = 0; i < r.ticks; ++i, ++ticks) clock.tick(r.rate);
        // Exact equality, with no tolerance: for {60, 60}, {30, 30} the clock must read 1000 +
        // 1000 = 2000 ms after 90 ticks.
        EXPECT_EQ(clock.ms(), c.ms) << c.ms;
        EXPECT_EQ(clock.seconds(), c.ms / 1000) << c.ms;
        EXPECT_EQ(clock.ticks(), ticks);
        EXPECT_EQ(std::floor(clock.ms()), c.ms);
    }
}

TEST(TickClock, ABadRateMovesNothing) {
    TickClock clock;
    clock.tick(30);
    for (double bad : {0.0, -30.0, std::numeric_limits<double>::infinity(), std::nan("")}) clock.tick(bad);
    // A NaN or infinity let into the sum would stay there, so a good tick afterwards shows that
    // the earlier time survived.
    clock.tick(30);
    EXPECT_EQ(clock.ticks(), 2);
    EXPECT_DOUBLE_EQ(clock.ms(), 2000.0 / 30);
}

TEST(TickClock, ATickLengthGivesBackTheRateItStandsFor) {
    const std::pair<double, double> cases[] = {
        {1.0 / 30, 30}, {1.0 / 49, 49}, {1.0 / 60, 60}, {0.25, 4}, {2, 0.5},
        {0, 0},         {-0.1, 0},      {std::numeric_limits<double>::infinity(), 0},
        {std::nan(""), 0},
    };
    for (const auto& [seconds, rate] : cases) EXPECT_EQ(TickClock::rateOf(seconds), rate) << seconds;
    EXPECT_NE(1 / (1.0 / 49), 49) << "the case the rounding is for";
}

}  // namespace
