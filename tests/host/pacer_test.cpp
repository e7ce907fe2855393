// The --max-fps schedule, on a clock the test moves by hand.
#include <gtest/gtest.h>

#include <vector>

#include "host/pacer.h"

namespace {

constexpr int64_t kMs = 1'000'000;

// A clock that only the "work" of each frame and the sleeps move.
struct FakeTime {
    int64_t now = 0;
    int64_t oversleep = 0;  // each sleep ends this much late
    std::vector<int64_t> sleeps;
    host::Pacer MakePacer(int fps) {
        return host::Pacer(
            fps, [this] { return now; },
            [this](int64_t ns) {
                sleeps.push_back(ns);
                now += ns + oversleep;
            });
    }
};

TEST(PacerTest, SteadyScheduleWithoutDrift) {
    for (int64_t oversleep : {int64_t{0}, int64_t{300'000}}) {
        SCOPED_TRACE(oversleep);
        FakeTime t;
        t.oversleep = oversleep;
        host::Pacer pacer = t.MakePacer(50);  // 20 ms
        std::vector<int64_t> shown;
        for (int i = 0; i < 100; ++i) {
            t.now += 3 * kMs + (i % 4) * kMs;  // drawing takes 3 to 6 ms
            pacer.Pace();
            shown.push_back(t.now);
        }
        // Frame i leaves at the first frame's time + i * 20 ms; a late wake-up
        // delays that one frame only.
        for (int i = 1; i < 100; ++i) {
            EXPECT_EQ(shown[i], shown[0] + i * 20 * kMs + oversleep) << "frame " << i;
        }
    }
}

TEST(PacerTest, FarBehindResyncsInsteadOfBursting) {
    FakeTime t;
    host::Pacer pacer = t.MakePacer(50);
    pacer.Pace();  // 0: starts the schedule, due next at 20
    t.now = 20 * kMs;
    pacer.Pace();                // on time, due next at 40
    t.now = 150 * kMs;           // a stall of five frames
    EXPECT_EQ(pacer.Pace(), 0);  // late: goes at once ...
    t.now += kMs;
    EXPECT_EQ(pacer.Pace(), 19 * kMs);  // ... and the next waits a whole period
    EXPECT_EQ(t.now, 170 * kMs);
}

TEST(PacerTest, SlightlyLateFramesCatchUpWithoutLosingTheSchedule) {
    FakeTime t;
    host::Pacer pacer = t.MakePacer(50);
    pacer.Pace();
    t.now = 25 * kMs;  // 5 ms late for the slot at 20
    EXPECT_EQ(pacer.Pace(), 0);
    t.now = 30 * kMs;
    EXPECT_EQ(pacer.Pace(), 10 * kMs);  // the slot at 40 stands
    EXPECT_EQ(t.now, 40 * kMs);
}

TEST(PacerTest, NoLimitNeverSleeps) {
    for (int fps : {0, -1}) {
        FakeTime t;
        host::Pacer pacer = t.MakePacer(fps);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(pacer.Pace(), 0);
        EXPECT_TRUE(t.sleeps.empty());
    }
}

}  // namespace
