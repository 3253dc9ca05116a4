// The browser build's standard library has no floating-point to_chars, so its
// trace writes numbers by printf; the text must be the same as natively.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "runtime/trace.h"

namespace {

TEST(NumberText, PrintfWritesWhatToCharsWrites) {
    const double cases[] = {0, -0.0, 60, 30, 0.5, 1365.3333333333333, 1e20, 1e21, 1e-7, 123456789, 1e16, 1.5e-5,
                            0.001, 100, 12345678901234567890.0, -2.5, 1.0 / 3, 2.0 / 3 * 1000, 16.700000000186265,
                            std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::lowest(), INFINITY, -INFINITY, NAN};
    for (double v : cases) EXPECT_EQ(rt::formatNumberByPrintf(v), rt::formatNumber(v)) << v;
    // Any bit pattern, and the kind of values the book's positions and scales are.
    std::mt19937_64 bits(24);
    for (int i = 0; i < 20000; ++i) {
        double v = 0;
        const std::uint64_t x = bits();
        std::memcpy(&v, &x, sizeof v);
        if (i % 2) v = double(x % 100000) / double(1 + (x >> 40) % 1000);
        ASSERT_EQ(rt::formatNumberByPrintf(v), rt::formatNumber(v)) << v;
    }
}

}  // namespace
