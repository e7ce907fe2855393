// The refresh gate: frames shown once per refresh slot, never a burst.
#include "host/sdl/refresh_gate.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr int64_t kMs = 1'000'000;

TEST(RefreshGateTest, FirstFrameAtOnceThenOncePerInterval) {
    host::RefreshGate gate(16 * kMs);
    // Frames every millisecond for a second: about one per slot, no more.
    int presented = 0;
    for (int64_t t = 0; t < 1000 * kMs; t += kMs) presented += gate.Due(t);
    EXPECT_GE(presented, 62);
    EXPECT_LE(presented, 63);
}

TEST(RefreshGateTest, FramesPacedAtTheRefreshRateAreNeverDropped) {
    host::RefreshGate gate(16 * kMs);
    // Timer jitter of +-0.4 ms around each slot.
    for (int i = 0; i < 200; ++i) {
        const int64_t jitter = ((i + 1) % 3 - 1) * 400'000;
        EXPECT_TRUE(gate.Due(i * 16 * kMs + jitter)) << "frame " << i;
    }
}

TEST(RefreshGateTest, AStallStartsANewScheduleAndResetShowsAtOnce) {
    host::RefreshGate gate(16 * kMs);
    EXPECT_TRUE(gate.Due(0));
    EXPECT_TRUE(gate.Due(500 * kMs));
    // Not a burst of catch-up presents: the next slot is a full interval on.
    EXPECT_FALSE(gate.Due(501 * kMs));
    EXPECT_FALSE(gate.Due(507 * kMs));
    EXPECT_TRUE(gate.Due(516 * kMs));
    gate.Reset();
    EXPECT_TRUE(gate.Due(517 * kMs));
}

}  // namespace
