// A whole headless frame as the frame loop makes it: the word stamp, the
// cooling pass and the seed row (DrawFlameFrame) on the offscreen surface,
// then the copy onto the primary surface, beside one memcpy of the frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "ddraw.h"
#include "flame/flame.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct Screen {
    IDirectDraw* dd = nullptr;
    IDirectDrawSurface* primary = nullptr;
    IDirectDrawSurface* offscreen = nullptr;
    IDirectDrawPalette* palette = nullptr;

    Screen() {
        DirectDrawCreate(nullptr, &dd, nullptr);
        dd->SetCooperativeLevel(reinterpret_cast<HWND>(1), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
        dd->SetDisplayMode(kWidth, kHeight, 8);
        DDSURFACEDESC desc = {};
        desc.dwSize = DDSURFACEDESC_SIZE;
        desc.dwFlags = DDSD_CAPS;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
        dd->CreateSurface(&desc, &primary, nullptr);
        PALETTEENTRY entries[256];
        BuildFlamePalette(entries);
        dd->CreatePalette(DDPCAPS_8BIT, entries, &palette, nullptr);
        primary->SetPalette(palette);
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        desc.dwWidth = kWidth;
        desc.dwHeight = kHeight;
        dd->CreateSurface(&desc, &offscreen, nullptr);
    }
    ~Screen() { dd->Release(); }
};

// The destination sits half a page off the source: with both at the same
// offset within a page, glibc's memcpy (rep movsb) runs many times slower
// on some processors, which would flatter the ratio.
void BM_MemcpyFrame(benchmark::State& state) {
    std::vector<unsigned char> from(kWidth * kHeight, 7), store(kWidth * kHeight + 4096);
    uintptr_t gap = (uintptr_t(store.data()) - uintptr_t(from.data())) & 4095;
    unsigned char* to = store.data() + ((2048 - gap) & 4095);
    for (auto _ : state) {
        std::memcpy(to, from.data(), from.size());
        benchmark::DoNotOptimize(to);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyFrame);

void BM_HeadlessFrame(benchmark::State& state) {
    Screen screen;
    RECT all = {0, 0, kWidth, kHeight};
    int x = 100, y = 100;
    for (auto _ : state) {
        DrawFlameFrame(screen.offscreen, x, y);
        screen.primary->BltFast(0, 0, screen.offscreen, &all, DDBLTFAST_NOCOLORKEY);
        x = (x + 3) % 600;
        y = (y + 2) % 440;
    }
}
BENCHMARK(BM_HeadlessFrame);

// The copy onto the primary surface alone (the host keeps the frame too).
void BM_CopyOntoPrimary(benchmark::State& state) {
    Screen screen;
    RECT all = {0, 0, kWidth, kHeight};
    for (auto _ : state)
        screen.primary->BltFast(0, 0, screen.offscreen, &all, DDBLTFAST_NOCOLORKEY);
}
BENCHMARK(BM_CopyOntoPrimary);

}  // namespace

// Prints the frame's cost as a multiple of the copy, the measure the
// renderer is held to.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    class Ratio : public benchmark::ConsoleReporter {
    public:
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& run : runs) {
                double t = run.GetAdjustedRealTime();
                if (run.benchmark_name() == "BM_MemcpyFrame") copy_ = t;
                if (run.benchmark_name() == "BM_HeadlessFrame" && copy_ > 0)
                    std::printf("headless frame / memcpy = %.2fx (target 3.0x)\n", t / copy_);
                if (run.benchmark_name() == "BM_CopyOntoPrimary" && copy_ > 0)
                    std::printf("copy onto the primary / memcpy = %.2fx\n", t / copy_);
            }
        }

    private:
        double copy_ = 0;
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
