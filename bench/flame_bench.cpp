// The renderer's pieces on the 640 x 480 frame: the memcpy every figure is
// measured against, the cooling pass on every path this processor runs,
// the seed row, the word stamp and a whole DrawFlameFrame on the software
// DirectDraw.
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "bench_display.h"
#include "bench_table.h"
#include "flame/flame_cool_paths.h"
#include "flame/flame_rows.h"

namespace bench {
namespace {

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
// page (2048 bytes) off the source, far from the distances at which glibc's
// memcpy (rep movsb) is many times slower on some AMD processors, which
// would flatter every ratio: on family 25 model 1 (Zen 3) a destination 1
// to 31 bytes past the source, modulo 4096, copies 13 times slower; there
// the same offset copies 1 to 3% slower than half a page, on model 17
// (Zen 4) as fast.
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

// Every second row, alternating phase, on a 64-byte aligned image as the
// software DirectDraw allocates it; the seed row is put back each time
// (640 bytes) so the flames keep burning instead of cooling to black.
void BM_CoolPass(benchmark::State& state, COOLPROC pfnCool) {
    std::vector<BYTE> frame = SteadyFrame(), store(kFrameBytes + 64);
    BYTE* image = store.data() + ((64 - ((uintptr_t)store.data() & 63)) & 63);
    memcpy(image, frame.data(), kFrameBytes);
    const BYTE* seedRow = frame.data() + (size_t)(kHeight - 2) * kPitch;
    int nPhase = 0;
    for (auto _ : state) {
        pfnCool(image, kPitch, kHeight, nPhase, 2);
        nPhase ^= 1;
        memcpy(image + (size_t)(kHeight - 2) * kPitch, seedRow, (size_t)kPitch);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * kFrameBytes);
}

// srand, then rand until the row is full, as every locked frame does.
void BM_SeedRow(benchmark::State& state) {
    std::vector<BYTE> image(kFrameBytes);
    unsigned seed = 0;
    for (auto _ : state) {
        srand(seed++ / 3);
        WriteSeedRow(image.data(), kPitch, kHeight, rand);
        benchmark::ClobberMemory();
    }
}

// The stamp's calls as DrawFlameFrame makes them, from GetDC to ReleaseDC.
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

}  // namespace

void RegisterFlameBenchmarks() {
    WithMinimum(benchmark::RegisterBenchmark("Memcpy", BM_Memcpy));
    for (int i = 0; i < g_nCoolPaths; i++) {
        const COOLPATH& path = g_aCoolPaths[i];
        if (!path.pfnSupported()) continue;
        WithMinimum(benchmark::RegisterBenchmark((std::string("CoolPass/") + path.pszName).c_str(),
                                                 BM_CoolPass, path.pfnCool));
    }
    WithMinimum(benchmark::RegisterBenchmark("Stamp", BM_Stamp));
    WithMinimum(benchmark::RegisterBenchmark("SeedRow", BM_SeedRow));
    WithMinimum(benchmark::RegisterBenchmark("DrawFlameFrame", BM_DrawFlameFrame));
}

}  // namespace bench
