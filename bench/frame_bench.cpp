// The frame loop's share beyond DrawFlameFrame: the copy onto the primary
// surface and what the call costs around it, and a whole headless frame
// (stamp, cooling, seed row, copy) with the word moving as it does in the
// program.
#include <string.h>

#include <string>

#include "bench_display.h"
#include "bench_table.h"
#include "flame/flame_cool_paths.h"

namespace bench {
namespace {

void BM_BltFast(benchmark::State& state) {
    Display display;
    if (!display.Open()) {
        state.SkipWithError("no DirectDraw");
        return;
    }
    RECT all = {0, 0, kPitch, (LONG)kHeight};
    for (auto _ : state) {
        if (display.pPrimary->BltFast(0, 0, display.pOffscreen, &all, DDBLTFAST_NOCOLORKEY) !=
            DD_OK) {
            state.SkipWithError("BltFast failed");
            break;
        }
    }
}

// BltFast of 8 x 1 pixels: what the call costs around its copy, its checks
// and the host's Present (the frame's count and clock readings).
void BM_BltFastCall(benchmark::State& state) {
    Display display;
    if (!display.Open()) {
        state.SkipWithError("no DirectDraw");
        return;
    }
    RECT few = {0, 0, 8, 1};
    for (auto _ : state) {
        if (display.pPrimary->BltFast(0, 0, display.pOffscreen, &few, DDBLTFAST_NOCOLORKEY) !=
            DD_OK) {
            state.SkipWithError("BltFast failed");
            break;
        }
    }
}

// With pPath's cooling (null: the one this processor picks).
void BM_HeadlessFrame(benchmark::State& state, const COOLPATH* pPath) {
    Display display;
    if (!display.Open()) {
        state.SkipWithError("no DirectDraw");
        return;
    }
    const COOLPATH* pChosen = GetCoolPath();
    if (pPath != NULL) SetCoolPath(pPath);
    RECT all = {0, 0, kPitch, (LONG)kHeight};
    int x = 100, y = 100;
    for (auto _ : state) {
        DrawFlameFrame(display.pOffscreen, x, y);
        display.pPrimary->BltFast(0, 0, display.pOffscreen, &all, DDBLTFAST_NOCOLORKEY);
        x = (x + 3) % 600;
        y = (y + 2) % 440;
    }
    SetCoolPath(pChosen);
}

}  // namespace

void RegisterFrameBenchmarks() {
    WithMinimum(benchmark::RegisterBenchmark("BltFast", BM_BltFast));
    WithMinimum(benchmark::RegisterBenchmark("BltFastCall", BM_BltFastCall));
    const COOLPATH* pChosen = GetCoolPath();
    WithMinimum(
        benchmark::RegisterBenchmark((std::string("HeadlessFrame/") + pChosen->pszName).c_str(),
                                     BM_HeadlessFrame, (const COOLPATH*)NULL));
    // Where a faster path than AVX2 was picked, the frame on AVX2 alone too.
    for (const COOLPATH* p = pChosen + 1; p < g_aCoolPaths + g_nCoolPaths; p++) {
        if (strcmp(p->pszName, "Avx2") == 0 && p->pfnSupported()) {
            WithMinimum(benchmark::RegisterBenchmark("HeadlessFrame/Avx2", BM_HeadlessFrame, p));
        }
    }
}

}  // namespace bench
