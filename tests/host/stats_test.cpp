// --stats: what the run cost in CPU time, beside where its time went, and
// the rates said only where there is an interval to take them over.
#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <regex>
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
    host::Colour palette[256] = {};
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

// A stage under 0.1 ms a frame is said in microseconds, one above in
// milliseconds, and either way its seconds are its figure a frame times the
// frames: the unit said is the unit of the figure.
TEST(Stats, StagesUnderATenthOfAMillisecondAFrameInMicroseconds) {
    host::Options options;
    options.stats = true;
    host::HeadlessHost h(options);
    h.SetMode(64, 48);
    host::Colour palette[256] = {};
    ::testing::internal::CaptureStderr();
    const int frames = 4;
    for (int frame = 0; frame < frames; ++frame) {
        h.Present(palette);
        if (frame < frames - 1) Burn(30);  // drawing: 22.5 ms a frame at the least
    }
    h.Finish();
    const std::string err = ::testing::internal::GetCapturedStderr();
    struct Row {
        double seconds, perFrame;
        std::string unit;
    };
    std::map<std::string, Row> rows;
    const std::regex row(R"(\n  ([a-z-]+) +([0-9.]+) s +[0-9.]+% +([0-9.]+) (ms|us)/frame(?=\n))");
    for (std::sregex_iterator it(err.begin(), err.end(), row), end; it != end; ++it) {
        rows[(*it)[1]] = {std::stod((*it)[2]), std::stod((*it)[3]), (*it)[4]};
    }
    for (const char* name : {"drawing", "pacing", "recording", "scan-out"})
        ASSERT_EQ(rows.count(name), 1u) << name << " in\n" << err;
    EXPECT_EQ(rows["drawing"].unit, "ms") << err;
    // The headless host never waits nor records: nothing, in microseconds.
    EXPECT_EQ(rows["pacing"].unit, "us") << err;
    EXPECT_EQ(rows["pacing"].perFrame, 0.0) << err;
    EXPECT_EQ(rows["recording"].unit, "us") << err;
    for (const auto& [name, r] : rows) {
        const double ms = r.unit == "us" ? r.perFrame / 1000 : r.perFrame;
        EXPECT_EQ(ms < 0.1, r.unit == "us") << name << ": " << err;
        // Seconds are said to a millisecond.
        EXPECT_NEAR(r.seconds, ms * frames / 1000, 0.0011) << name << ": " << err;
    }
}

// The first frame opens the interval the rates are taken over: one frame
// is "1 frame", with no frames a second nor CPU time a second after it.
TEST(Stats, RatesOnlyOverTheFramesAfterTheFirst) {
    const struct {
        int frames;
        const char* starts;
        bool rows, rated;
    } cases[] = {
        {0, "embrel: 0 frames in 0.000 s\n", false, false},
        {1, "embrel: 1 frame in ", true, false},
        {2, "embrel: 2 frames in ", true, true},
        {5, "embrel: 5 frames in ", true, true},
    };
    for (const auto& c : cases) {
        host::Options options;
        options.stats = true;
        host::HeadlessHost h(options);
        h.SetMode(64, 48);
        host::Colour palette[256] = {};
        ::testing::internal::CaptureStderr();
        for (int frame = 0; frame < c.frames; ++frame) {
            h.Present(palette);
            Burn(2);  // some time between frames, however fast the clock
        }
        h.Finish();
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::string first = err.substr(0, err.find('\n') + 1);
        EXPECT_EQ(err.rfind(c.starts, 0), 0u) << err;
        EXPECT_EQ(first.find("frames/s") != std::string::npos, c.rated) << err;
        EXPECT_EQ(first.find("start-up") != std::string::npos, c.frames > 0) << err;
        EXPECT_EQ(err.find("\n  drawing ") != std::string::npos, c.rows) << err;
        EXPECT_EQ(err.find("ms of CPU a second") != std::string::npos, c.rated) << err;
    }
}

}  // namespace
