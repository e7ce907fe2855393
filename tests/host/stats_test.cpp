// --stats: what the run cost in CPU time, beside where its time went.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "host/headless_host.h"

namespace {

int64_t CpuNow() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// Spends `ms` of this process's CPU time, however long that takes.
void Burn(int ms) {
    const int64_t until = CpuNow() + int64_t{ms} * 1'000'000;
    volatile unsigned sink = 0;
    while (CpuNow() < until) sink = sink + 1;
}

TEST(Stats, SayHowMuchCpuTheRunTookASecond) {
    host::Options options;
    options.stats = true;
    host::HeadlessHost h(options);
    h.SetMode(64, 48);
    PALETTEENTRY palette[256] = {};
    ::testing::internal::CaptureStderr();
    for (int frame = 0; frame < 4; ++frame) {
        h.Present(palette);
        if (frame < 3) Burn(30);  // the program drawing, between frames
    }
    h.Finish();
    const std::string err = ::testing::internal::GetCapturedStderr();
    const size_t at = err.find("  cpu ");
    ASSERT_NE(at, std::string::npos) << err;
    const double msPerSecond = std::stod(err.substr(at + 6));
    // 90 ms of CPU over at least 90 ms of the run: at most one whole CPU
    // (one thread), and far from nothing however busy the machine is.
    EXPECT_GT(msPerSecond, 20.0) << err;
    EXPECT_LT(msPerSecond, 1100.0) << err;
    EXPECT_NE(err.find("ms of CPU a second (user + system)"), std::string::npos) << err;
    // This build records, so where recording's time went is said too.
    EXPECT_NE(err.find("\n  recording "), std::string::npos) << err;
}

}  // namespace
