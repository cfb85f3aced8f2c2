/*
 * Checks that due hands out at most one shot per call, in the listed order, and marks the final
 * one as last.
 */
#include <gtest/gtest.h>

#include "core/ShotSchedule.h"

namespace {

TEST(ShotSchedule, ShotsFollowTheCommandLineOrderOnePerFrame) {
    ShotSchedule s({{2.0, "b.png"}, {1.0, "a.png"}, {2.0, "c.png"}});
    EXPECT_FALSE(s.due(1.5));  // the 1 s shot waits for the 2 s one listed before it
    auto first = s.due(2.0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->path, "b.png");
    EXPECT_FALSE(first->last);
    // The time has not moved, yet a.png comes now: only the shot at the head of the list is
    // weighed against the clock.
    auto second = s.due(2.0);  // the next frame
    ASSERT_TRUE(second);
    EXPECT_EQ(second->path, "a.png");
    auto third = s.due(2.01);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->path, "c.png");
    EXPECT_TRUE(third->last);
    EXPECT_FALSE(s.due(100.0));
}

TEST(ShotSchedule, AShotAtZeroIsTakenInTheFirstFrameAndIsTheLast) {
    ShotSchedule s({{0.0, "out.png"}});
    auto shot = s.due(0.0);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->last);
    EXPECT_TRUE(ShotSchedule({}).empty());
    // An empty schedule yields nothing however late it is.
    EXPECT_FALSE(ShotSchedule({}).due(5.0));
}

}  // namespace
