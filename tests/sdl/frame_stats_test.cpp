/*
 * Checks the figures drawn from frame timings: the percentiles of FrameTimes, and the processor
 * time that ProcessUsage reports from running totals handed to it frame by frame.
 */
#include "platform/sdl/frame_stats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FrameTimes, NearestRankPercentiles) {
    sdl::FrameTimes t;
    for (int i = 100; i >= 1; --i) t.add(i);  // order of arrival does not matter
    const auto s = t.summary();
    EXPECT_EQ(s.count, 100u);
    EXPECT_EQ(s.min, 1);
    // The value at rank 50 of 100, not the mean of the two middle ones, which would be 50.5.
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
    // Rank 99 of 100 is still a 16, so a single spike in a hundred shows only in the maximum.
    EXPECT_EQ(s.p99, 16);
    EXPECT_EQ(s.max, 250);
    EXPECT_NE(sdl::formatSummary("frame interval", s).find("max=250.00"), std::string::npos);
}

TEST(ProcessUsage, WhatTheProcessSpentBesideItsFramesAndOverTheLastSeconds) {
    sdl::ProcessUsage u;
    EXPECT_TRUE(u.report().empty());
    u.frame(0, 100, 40);  // the first frame's own work is before the reckoning starts
    EXPECT_TRUE(u.report().empty()) << "nothing to say before a second frame";
    u.idle(5);
    // The arguments are the time, the process's total cpu so far and the frame's own work, all in
    // ms. The total grows from 100 to 140 over three frames, 13.33 each; taking off the idle 5 ms,
    // 1.67 each, leaves 11.67, which is 5.83 times 2.
    u.frame(1000, 110, 2);
    u.frame(2000, 125, 2);
    u.frame(3000, 140, 2);
    std::vector<std::string> lines = u.report();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "process cpu after the first frame: 40.0 ms over 3 frames (13.33 ms a frame), idle work 5.0 ms "
                        "in 1 pieces; the rest 11.67 ms a frame, 5.83 times the frames' own 2.00 ms");
    EXPECT_EQ(lines[1], "process cpu over the last 3.0 s: 40.0 ms, 1.33% of a core (idle work 5.0 ms)");

    // A long run: the window is the last ten seconds, not the whole run.
    sdl::ProcessUsage longRun;
    // The total climbs 50 ms a frame up to 450, then 10 ms a frame. From 10 s to 20 s it goes from
    // 460 to 560, so 100 ms; the whole run would give 2.80% of a core.
    for (int i = 0; i <= 20; ++i) longRun.frame(1000.0 * i, i < 10 ? 50.0 * i : 450 + 10.0 * (i - 9), 1);
    EXPECT_EQ(longRun.report()[1], "process cpu over the last 10.0 s: 100.0 ms, 1.00% of a core (idle work 0.0 ms)");
}

}  // namespace
