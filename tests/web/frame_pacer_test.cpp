#include "platform/web/frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>

#include <vector>

namespace {

// Ticks per animation frame for frames at the given times and one frame rate.
std::vector<int> ticks(web::FramePacer& p, const std::vector<double>& times, double rate) {
    std::vector<int> out;
    for (double t : times) {
        p.begin(t);
        while (p.next(rate)) {
        }
        p.end(rate);
        out.push_back(p.ticksThisFrame());
    }
    return out;
}

std::vector<double> every(double ms, int n, double from = 0) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) out.push_back(from + ms * i);
    return out;
}

TEST(FramePacer, ADisplayAtSixtyTicksABookAtThirtyEveryOtherFrame) {
    web::FramePacer p;
    // The first frame only starts the clock.
    EXPECT_EQ(ticks(p, every(1000.0 / 60, 9), 30), (std::vector<int>{0, 0, 1, 0, 1, 0, 1, 0, 1}));
    web::FramePacer q;
    EXPECT_EQ(ticks(q, every(1000.0 / 60, 5), 60), (std::vector<int>{0, 1, 1, 1, 1}));
}

TEST(FramePacer, AStallCatchesUpAtMostFourTicksAndDropsTheRest) {
    web::FramePacer p;
    // After the four, one tick's worth is kept, as on the desktop.
    EXPECT_EQ(ticks(p, {0, 1000, 1000 + 1000.0 / 30, 1000 + 2000.0 / 30}, 30), (std::vector<int>{0, 4, 2, 1}));
}

TEST(FramePacer, EachTickRunsAtTheRateOfItsMoment) {
    web::FramePacer p(8);
    p.begin(0);
    p.begin(100);  // 100 ms gathered
    EXPECT_TRUE(p.next(30));  // 33.3 ms
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(p.next(60)) << i;  // 16.7 ms each: the tick set 60 per second
    EXPECT_FALSE(p.next(60));
    EXPECT_FALSE(p.next(0));
    EXPECT_FALSE(p.next(NAN));
}

TEST(FramePacer, TimeAwayIsNotMadeUp) {
    web::FramePacer p;
    ticks(p, {0, 100}, 30);
    p.restart(60000);
    EXPECT_EQ(ticks(p, {60000, 60000 + 1000.0 / 30}, 30), (std::vector<int>{0, 1}));
    // A clock that goes back adds nothing.
    EXPECT_EQ(ticks(p, {10}, 30), (std::vector<int>{0}));
}

}  // namespace
