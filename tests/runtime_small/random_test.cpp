/*
 * Checks the seeded generator, the scripted one that replays a list, and choose(n), which both
 * share and which turns one draw from next() into a number from 1 to n. The seeded tests use fixed
 * seeds, so their statistical limits give the same result on each run. The scripted source feeds
 * choose() exact edge values that a real generator would hardly ever produce.
 */
#include "runtime/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using rt::SeededRandom;
using rt::SequenceRandom;

TEST(SeededRandom, SameSeedSameSequenceOtherSeedOtherSequence) {
    SeededRandom a(42), b(42), c(43);
    int differences = 0;
    for (int i = 0; i < 1000; ++i) {
        const double x = a.next();
        ASSERT_EQ(x, b.next()) << "draw " << i;
        if (x != c.next()) ++differences;
    }
    // Leaves room for a few chance matches among the 1000 draws.
    EXPECT_GT(differences, 990);
}

// Pins the engine and our conversion to double: the standard fixes the 10000th output
// of a mt19937_64 seeded with 5489, so this value is the same on every platform.
TEST(SeededRandom, MatchesTheStandardReferenceOutput) {
    SeededRandom r(5489);
    for (int i = 1; i < 10000; ++i) r.next();
    // Shifting by 11 leaves the top 53 of 64 bits, as many as a double holds exactly, and the
    // factor 2^-53 brings them into [0, 1).
    const double expected = static_cast<double>(9981545732273789042ULL >> 11) * 0x1.0p-53;
    EXPECT_EQ(r.next(), expected);
}

TEST(SeededRandom, ValuesAreInHalfOpenUnitIntervalOnA53BitGrid) {
    SeededRandom r(7);
    double lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        const double x = r.next();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        // Multiplying by a power of two is exact, so a fraction left here would mean that x is off
        // the grid.
        const double scaled = x * 0x1.0p53;
        ASSERT_EQ(scaled, std::floor(scaled)) << x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    // Covers the interval, not just a corner of it.
    EXPECT_LT(lo, 0.001);
    EXPECT_GT(hi, 0.999);
}

TEST(RandomSource, ChooseIsUniformOverOneToN) {
    for (const int n : {2, 6, 13}) {
        SeededRandom r(2024);
        const int draws = 20000 * n;
        // Slot 0 stays unused because choose() counts from 1.
        std::vector<int> counts(n + 1, 0);
        for (int i = 0; i < draws; ++i) {
            const int k = r.choose(n);
            ASSERT_GE(k, 1);
            ASSERT_LE(k, n);
            ++counts[k];
        }
        for (int k = 1; k <= n; ++k) {
            // The margin is 800 either way, more than five standard deviations (about 141 at
            // most).
            EXPECT_NEAR(counts[k], 20000, 20000 * 0.04) << "n=" << n << " k=" << k;
        }
    }
}

TEST(RandomSource, ChooseEdgeValues) {
    const double justBelowOne = std::nextafter(1.0, 0.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double next;
        int n;
        int expected;
    };
    // The legal rows follow floor(next * n) + 1: 0.5 * 2 is 1 and gives 2, while the double just
    // below 0.5 gives 1. The INT_MAX row shows that adding 1 must not overflow.
    const Case cases[] = {
        {0.0, 1, 1},
        {0.0, 6, 1},
        {justBelowOne, 1, 1},
        {justBelowOne, 6, 6},
        {justBelowOne, INT_MAX, INT_MAX},
        {0.5, 2, 2},
        {std::nextafter(0.5, 0.0), 2, 1},
        {1.0 / 3, 3, 2},
        // A broken source still gives a legal answer.
        {1.0, 6, 6},
        {1e300, 6, 6},
        {-0.5, 6, 1},
        {nan, 6, 1},
    };
    for (const auto& c : cases) {
        SequenceRandom r({c.next});
        EXPECT_EQ(r.choose(c.n), c.expected) << "next()=" << c.next << " n=" << c.n;
    }
}

TEST(RandomSourceDeathTest, ChooseFromNothingAssertsInDebugAndReturnsOne) {
    for (const int n : {0, -3, INT_MIN}) {
        SequenceRandom r({0.7});
#ifdef NDEBUG
        EXPECT_EQ(r.choose(n), 1);
#else
        EXPECT_DEATH(r.choose(n), "choose");
#endif
    }
}

TEST(SequenceRandom, ReturnsValuesInOrderAndCycles) {
    SequenceRandom r({0.1, 0.2, 0.3});
    std::vector<double> got;
    for (int i = 0; i < 7; ++i) got.push_back(r.next());
    EXPECT_EQ(got, (std::vector<double>{0.1, 0.2, 0.3, 0.1, 0.2, 0.3, 0.1}));

    // An empty list yields 0.0, so choose() gives 1.
    SequenceRandom empty({});
    EXPECT_EQ(empty.next(), 0.0);
    EXPECT_EQ(empty.choose(4), 1);
}

}  // namespace
