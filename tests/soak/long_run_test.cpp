// 200,000 headless frames through the real start-up and frame loop on the
// software DirectDraw: resident memory stays flat and no handle of any
// kind (GDI objects, windows, DirectDraw objects, file descriptors) grows.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "app/embrel_app.h"
#include "ddraw/software.h"
#include "support/scripted_host.h"
#include "win32/gdi_debug.h"
#include "win32/user_debug.h"

namespace {

constexpr long kFrames = 200'000;

struct Sample {
    long frame = 0;
    long residentKiB = 0;
    int gdi = 0, windows = 0, ddraw = 0, fds = 0;
};

long ResidentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int OpenFds() {
    int n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d)) ++n;
        closedir(d);
    }
    return n;
}

TEST(LongRun, TwoHundredThousandFramesKeepMemoryAndHandlesFlat) {
    host::Options options;
    options.headless = true;
    options.frames = kFrames;
    test_support::ScriptedHost& h = test_support::InstallScriptedHost(options);
    std::vector<Sample> samples;
    // Sampled from the Escape queries, which come once per frame.
    h.SetKeyScript([&](int, long shown, long) {
        if (shown > 0 && shown % 20'000 == 0 &&
            (samples.empty() || samples.back().frame != shown)) {
            samples.push_back({shown, ResidentKiB(), win32::GdiHandleCount(),
                               win32::LiveWindowCount(), ddraw::LiveObjects(), OpenFds()});
        }
        return host::KeyState{};
    });
    char name[] = "embrel";
    char* argv[] = {name, nullptr};
    AfxWinInit(1, argv);
    EXPECT_FALSE(theApp.InitInstance());
    ASSERT_EQ(h.FramesShown(), kFrames);
    ASSERT_EQ(samples.size(), 10u);

    // From the first sample on (start-up is over by then) nothing grows;
    // 2 MiB covers the allocator's own ups and downs.
    const Sample& first = samples.front();
    for (const Sample& s : samples) {
        SCOPED_TRACE("frame " + std::to_string(s.frame));
        EXPECT_LE(s.residentKiB - first.residentKiB, 2048);
        EXPECT_EQ(s.gdi, first.gdi);
        EXPECT_EQ(s.windows, first.windows);
        EXPECT_EQ(s.ddraw, first.ddraw);
        EXPECT_EQ(s.fds, first.fds);
    }
    std::printf("resident %ld KiB at frame %ld, %ld KiB at frame %ld\n", first.residentKiB,
                first.frame, samples.back().residentKiB, samples.back().frame);
}

}  // namespace
