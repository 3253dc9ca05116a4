#include "platform/sdl/frame_stats.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameTimes, NearestRankPercentiles) {
    sdl::FrameTimes t;
    for (int i = 100; i >= 1; --i) t.add(i);  // order of arrival does not matter
    const auto s = t.summary();
    EXPECT_EQ(s.count, 100u);
    EXPECT_EQ(s.min, 1);
    EXPECT_EQ(s.median, 50);
    EXPECT_EQ(s.p95, 95);
    EXPECT_EQ(s.p99, 99);
    EXPECT_EQ(s.max, 100);

    sdl::FrameTimes one;
    one.add(16.7);
    const auto o = one.summary();
    EXPECT_EQ(o.median, 16.7);
    EXPECT_EQ(o.p99, 16.7);
    EXPECT_EQ(sdl::FrameTimes{}.summary().count, 0u);
}

TEST(FrameTimes, OneSpikeShowsInTheTail) {
    sdl::FrameTimes t;
    for (int i = 0; i < 99; ++i) t.add(16);
    t.add(250);
    const auto s = t.summary();
    EXPECT_EQ(s.p95, 16);
    EXPECT_EQ(s.p99, 16);
    EXPECT_EQ(s.max, 250);
    EXPECT_NE(sdl::formatSummary("frame interval", s).find("max=250.00"), std::string::npos);
}

}  // namespace
