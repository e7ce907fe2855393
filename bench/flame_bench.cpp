// The renderer's costs on the 640 x 480 frame, each beside a memcpy of that
// frame in the same run: the cooling pass on every code path, the seed row,
// the word stamp and a whole DrawFlameFrame on the software DirectDraw. The
// summary at the end gives each as a multiple of the copy.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ddraw.h"
#include "flame/flame.h"
#include "flame/flame_cool_paths.h"
#include "flame/flame_rows.h"

namespace {

const LONG kPitch = 640;
const DWORD kHeight = 480;
const size_t kFrameBytes = (size_t)kPitch * kHeight;

// A frame as the running program has it: flames along the bottom and a
// word-sized block of heat, after a few hundred frames.
std::vector<BYTE> SteadyFrame() {
    std::vector<BYTE> image(kFrameBytes, 0);
    for (int frame = 0; frame < 300; frame++) {
        for (int y = 120; y < 177; y++) memset(&image[(size_t)y * kPitch + 100], 246, 360);
        CoolFlameRowsPlain(image.data(), kPitch, kHeight, frame % 2, 2);
        srand((unsigned)(frame / 3));
        WriteSeedRow(image.data(), kPitch, kHeight, rand);
    }
    return image;
}

// The copy everything is measured against. The destination sits half a
// page off the source: with both at the same offset within a page, glibc's
// memcpy (rep movsb) runs about ten times slower on some AMD processors,
// which would flatter every ratio.
void BM_Memcpy(benchmark::State& state) {
    std::vector<BYTE> src = SteadyFrame(), dstStore(kFrameBytes + 4096);
    uintptr_t gap = ((uintptr_t)dstStore.data() - (uintptr_t)src.data()) & 4095;
    BYTE* dst = dstStore.data() + ((2048 - gap) & 4095);
    for (auto _ : state) {
        memcpy(dst, src.data(), kFrameBytes);
        benchmark::DoNotOptimize(dst);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * kFrameBytes);
}

typedef void (*COOLPROC)(BYTE*, LONG, DWORD, int, int);

// Every second row, alternating phase; the seed row is put back each time
// (640 bytes) so the flames keep burning instead of cooling to black.
void BM_CoolPass(benchmark::State& state, COOLPROC pfnCool) {
    std::vector<BYTE> image = SteadyFrame();
    std::vector<BYTE> seedRow(image.end() - 2 * kPitch, image.end() - kPitch);
    int nPhase = 0;
    for (auto _ : state) {
        pfnCool(image.data(), kPitch, kHeight, nPhase, 2);
        nPhase ^= 1;
        memcpy(&image[(size_t)(kHeight - 2) * kPitch], seedRow.data(), (size_t)kPitch);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * kFrameBytes);
}

void BM_SeedRow(benchmark::State& state) {
    std::vector<BYTE> image(kFrameBytes);
    unsigned seed = 0;
    for (auto _ : state) {
        srand(seed++ / 3);
        WriteSeedRow(image.data(), kPitch, kHeight, rand);
        benchmark::ClobberMemory();
    }
}

// The display as the program sets it up, for the benchmarks that need a
// real surface: exclusive mode, the flame palette on the primary, and the
// 640 x 480 offscreen surface.
struct Display {
    IDirectDraw* pDD = nullptr;
    IDirectDrawSurface* pPrimary = nullptr;
    IDirectDrawSurface* pOffscreen = nullptr;

    bool Open() {
        if (DirectDrawCreate(NULL, &pDD, NULL) != DD_OK) return false;
        if (pDD->SetCooperativeLevel((HWND)1, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN) != DD_OK ||
            pDD->SetDisplayMode(kPitch, kHeight, 8) != DD_OK)
            return false;
        DDSURFACEDESC ddsd;
        memset(&ddsd, 0, sizeof(ddsd));
        ddsd.dwSize = DDSURFACEDESC_SIZE;
        ddsd.dwFlags = DDSD_CAPS;
        ddsd.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
        if (pDD->CreateSurface(&ddsd, &pPrimary, NULL) != DD_OK) return false;
        PALETTEENTRY pe[256];
        BuildFlamePalette(pe);
        IDirectDrawPalette* pPalette = nullptr;
        if (pDD->CreatePalette(DDPCAPS_8BIT, pe, &pPalette, NULL) != DD_OK) return false;
        pPrimary->SetPalette(pPalette);
        ddsd.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        ddsd.dwWidth = kPitch;
        ddsd.dwHeight = kHeight;
        ddsd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        return pDD->CreateSurface(&ddsd, &pOffscreen, NULL) == DD_OK;
    }
    ~Display() {
        if (pDD != nullptr) pDD->Release();
    }
};

// The stamp's calls as DrawFlameFrame makes them, on their own.
void StampWord(IDirectDrawSurface* pSurface, int nShade) {
    HDC hdc;
    if (pSurface->GetDC(&hdc) != DD_OK) return;
    LOGFONTA lf;
    memset(&lf, 0, sizeof(lf));
    lf.lfHeight = 96;
    lf.lfWeight = FW_NORMAL;
    lf.lfOutPrecision = OUT_STRING_PRECIS;
    strcpy(lf.lfFaceName, "Times new roman");
    HFONT hFont = CreateFontIndirectA(&lf);
    HGDIOBJ hOld = SelectObject(hdc, hFont);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(nShade, nShade, nShade));
    TextOutA(hdc, 100, 100, "KORVAL", lstrlenA("KORVAL"));
    SelectObject(hdc, hOld);
    DeleteObject(hFont);
    pSurface->ReleaseDC(hdc);
}

void BM_Stamp(benchmark::State& state) {
    Display display;
    if (!display.Open()) {
        state.SkipWithError("no DirectDraw");
        return;
    }
    int n = 0;
    for (auto _ : state) StampWord(display.pOffscreen, 128 + (n++ % 65));
}

void BM_DrawFlameFrame(benchmark::State& state) {
    Display display;
    if (!display.Open()) {
        state.SkipWithError("no DirectDraw");
        return;
    }
    for (int i = 0; i < 300; i++) DrawFlameFrame(display.pOffscreen, 100, 100);
    for (auto _ : state) DrawFlameFrame(display.pOffscreen, 100, 100);
}

// Prints the usual table, then every benchmark as a multiple of the copy:
// the best of the repetitions, or the median when only aggregates come.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            bool bMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !bMedian) continue;
            std::string name = run.run_name.function_name;
            if (std::find(order_.begin(), order_.end(), name) == order_.end())
                order_.push_back(name);
            std::map<std::string, double>& times = bMedian ? medians_ : best_;
            double t = run.GetAdjustedRealTime();
            auto it = times.find(name);
            times[name] = it == times.end() ? t : std::min(it->second, t);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        double copy = Time("Memcpy");
        if (copy <= 0) return;
        printf("\nAs multiples of one memcpy of the 640 x 480 frame (%.1f us):\n", copy / 1000.0);
        for (const std::string& name : order_) {
            if (name == "Memcpy" || Time(name) <= 0) continue;
            const char* target = "";
            if (name == "CoolPass/Avx2") target = "  (target <= 1.2x)";
            if (name == "DrawFlameFrame") target = "  (target <= 2.0x)";
            printf("  %-20s %6.2fx%s\n", name.c_str(), Time(name) / copy, target);
        }
    }

private:
    double Time(const std::string& name) const {
        auto it = best_.find(name);
        if (it != best_.end()) return it->second;
        it = medians_.find(name);
        return it != medians_.end() ? it->second : 0;
    }

    std::vector<std::string> order_;
    std::map<std::string, double> best_, medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("Memcpy", BM_Memcpy);
    for (int i = 0; i < g_nCoolPaths; i++) {
        const COOLPATH& path = g_aCoolPaths[i];
        if (!path.pfnSupported()) continue;
        benchmark::RegisterBenchmark((std::string("CoolPass/") + path.pszName).c_str(),
                                     BM_CoolPass, path.pfnCool);
    }
    benchmark::RegisterBenchmark("CoolPass/Chosen", BM_CoolPass, CoolFlameRows);
    benchmark::RegisterBenchmark("SeedRow", BM_SeedRow);
    benchmark::RegisterBenchmark("Stamp", BM_Stamp);
    benchmark::RegisterBenchmark("DrawFlameFrame", BM_DrawFlameFrame);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
