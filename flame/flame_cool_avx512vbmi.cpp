// The cooling pass sixty-four bytes at a time, for processors with AVX-512
// F, BW and VBMI whose operating system saves the 512-bit registers;
// CoolFlameRows only calls it when both say so.
#include "flame_rows.h"

#if defined(__x86_64__)

#include <cpuid.h>
#include <immintrin.h>

#define VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))
#include "flame_cool_avx512vbmi.h"

BOOL FlameCpuHasAvx512Vbmi() {
    unsigned int a, b, c, d;
    if (!__get_cpuid(1, &a, &b, &c, &d) || (c & bit_OSXSAVE) == 0) return FALSE;
    // XCR0: the OS saves the SSE, AVX, opmask and both halves of the ZMM
    // registers across a switch (bits 1, 2, 5, 6 and 7).
    unsigned int lo, hi;
    __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    if ((lo & 0xE6) != 0xE6) return FALSE;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return FALSE;
    return (b & bit_AVX512F) != 0 && (b & bit_AVX512BW) != 0 && (c & bit_AVX512VBMI) != 0;
}

VBMI void CoolFlameRowsAvx512Vbmi(BYTE* pBase, LONG lPitch, DWORD dwHeight, int nPhase, int nStep) {
    CoolRowsVbmi(pBase, lPitch, dwHeight, nPhase, nStep);
}

#endif
