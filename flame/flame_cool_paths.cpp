/*
 * Gathers the cooling kernels built for the target architecture into one table, with the plain
 * loop closing it on every target.
 */
#include "flame_cool_paths.h"
#include "flame_rows.h"

#if defined(__x86_64__)
void CoolFlameRowsAvx512Vbmi(BYTE* pBase, LONG lPitch, DWORD dwHeight, int nPhase, int nStep);
BOOL FlameCpuHasAvx512Vbmi();
void CoolFlameRowsAvx2(BYTE* pBase, LONG lPitch, DWORD dwHeight, int nPhase, int nStep);
BOOL FlameCpuHasAvx2();
void CoolFlameRowsSse2(BYTE* pBase, LONG lPitch, DWORD dwHeight, int nPhase, int nStep);
BOOL FlameCpuHasSse2();
#endif
#if defined(__wasm__)
void CoolFlameRowsSimd128(BYTE* pBase, LONG lPitch, DWORD dwHeight, int nPhase, int nStep);
BOOL FlameCpuHasSimd128();
#endif
BOOL FlameCpuAny();

// PickCoolPath takes the first supported row, so with Sse2 above Avx2 a processor offering both
// would never reach the AVX2 kernel.
extern const COOLPATH g_aCoolPaths[] = {
#if defined(__x86_64__)
    {"Avx512Vbmi", "AVX-512 F, BW and VBMI with the 512-bit registers saved by the OS",
     FlameCpuHasAvx512Vbmi, CoolFlameRowsAvx512Vbmi},
    {"Avx2", "AVX2", FlameCpuHasAvx2, CoolFlameRowsAvx2},
    {"Sse2", "SSE2", FlameCpuHasSse2, CoolFlameRowsSse2},
#endif
#if defined(__wasm__)
    {"Simd128", "WebAssembly's 128-bit SIMD", FlameCpuHasSimd128, CoolFlameRowsSimd128},
#endif
    {"Plain", "nothing", FlameCpuAny, CoolFlameRowsPlain},
};

// Gives 4 on x86-64 and 2 on WebAssembly; the last row is picked without calling its pfnSupported.
extern const int g_nCoolPaths = sizeof(g_aCoolPaths) / sizeof(g_aCoolPaths[0]);
