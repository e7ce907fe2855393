// The word stamp's GDI cost per frame against copying one 640 x 480 frame:
// create the font, select it, draw "KORVAL" at 96 pixels, delete the font.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <windows.h>

#include "win32/surface_dc.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Builds black to red over indices 0 to 127, red towards yellow from 128, and adds blue from 224.
// Index 100 gives (200, 0, 0), 200 gives (255, 144, 0) and 240 gives (255, 224, 128). The table is
// static, so the returned pointer stays valid after the call.
const PALETTEENTRY* FlamePalette() {
    static PALETTEENTRY palette[256];
    for (int i = 0; i < 256; ++i) {
        palette[i] = {static_cast<BYTE>(i < 128 ? 2 * i : 255),
                      static_cast<BYTE>(i < 128 ? 0 : 2 * (i - 128)),
                      static_cast<BYTE>(i < 224 ? 0 : 8 * (i - 224)), PC_EXPLICIT};
    }
    return palette;
}

void BM_FrameCopy(benchmark::State& state) {
    std::vector<BYTE> from(kWidth * kHeight, 1), to(kWidth * kHeight);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size());
        // Nothing reads the copy, so these two calls keep the compiler from dropping it.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameCopy);

void BM_WordStamp(benchmark::State& state) {
    std::vector<BYTE> pixels(kWidth * kHeight);
    win32::SurfaceBits bits;
    bits.bits = pixels.data();
    bits.width = kWidth;
    bits.height = kHeight;
    bits.pitch = kWidth;
    bits.palette = FlamePalette();
    // The device context is made once, outside the timed loop, so the figure covers only the font,
    // colour and text calls.
    HDC dc = win32::CreateSurfaceDC(bits);
    LOGFONTA lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = 96;
    lf.lfWeight = FW_NORMAL;
    lf.lfOutPrecision = OUT_STRING_PRECIS;
    std::strcpy(lf.lfFaceName, "Times new roman");
    SetBkMode(dc, TRANSPARENT);
    int shade = 0;
    for (auto _ : state) {
        HFONT font = CreateFontIndirectA(&lf);
        HGDIOBJ old = SelectObject(dc, font);
        // Runs through 65 values, 1 to 64 and then 0, which makes the grey level go from 129 up to
        // 192 and then back to 128.
        shade = shade >= 64 ? 0 : shade + 1;
        SetTextColor(dc, RGB(128 + shade, 128 + shade, 128 + shade));
        TextOutA(dc, 100, 150, "KORVAL", 6);
        // GDI does not delete a font while it is selected, so the old one goes back first.
        SelectObject(dc, old);
        DeleteObject(font);
        benchmark::ClobberMemory();
    }
    win32::DeleteSurfaceDC(dc);
}
BENCHMARK(BM_WordStamp);

// Keeps each benchmark's time per iteration so the ratio can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // With repetitions, the median stands for the benchmark.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median) {
                // The bare function name is the key, so repetitions share one entry and a later
                // run overwrites an earlier one.
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto copy = reporter.times.find("BM_FrameCopy");
    const auto stamp = reporter.times.find("BM_WordStamp");
    // A command-line filter can leave either benchmark out, and then no ratio is printed. Times of
    // 30000 and 20000 would print 1.50x.
    if (copy != reporter.times.end() && stamp != reporter.times.end() && copy->second > 0) {
        std::printf("word stamp / frame copy: %.2fx\n", stamp->second / copy->second);
    }
    return 0;
}
