// The cooling pass sixteen bytes at a time on WebAssembly's 128-bit SIMD:
// the browser build's path. This file alone is compiled with -msimd128.
#include "flame_rows.h"
#include "flame_cool_loop.h"

#if defined(__wasm_simd128__)

#include <wasm_simd128.h>

// A module that holds SIMD code loads only where the engine runs it (every
// current browser and node), so once running the path is always there.
BOOL FlameCpuHasSimd128() {
    return TRUE;
}

// The lane arithmetic of the SSE2 path (see Cool16 there): the rounding
// averages of (a, b) and (c, d) and of those two give the quarter sum
// rounded up; the low bits of three xors say when it was rounded, and that
// correction and the "less one" meet in one saturating subtract.
static inline v128_t Cool16(const BYTE* p, const BYTE* pBelow) {
    const v128_t one = wasm_i8x16_splat(1);
    v128_t a = wasm_v128_load(p);
    v128_t b = wasm_v128_load(pBelow);
    v128_t c = wasm_v128_load(pBelow - 1);
    v128_t d = wasm_v128_load(pBelow + 1);
    v128_t ab = wasm_u8x16_avgr(a, b);
    v128_t cd = wasm_u8x16_avgr(c, d);
    v128_t odd =
        wasm_v128_or(wasm_v128_or(wasm_v128_xor(a, b), wasm_v128_xor(c, d)), wasm_v128_xor(ab, cd));
    v128_t less = wasm_i8x16_add(wasm_v128_and(odd, one), one);
    return wasm_u8x16_sub_sat(wasm_u8x16_avgr(ab, cd), less);
}

// One row of at least 16 bytes in blocks from its start. A block reads of
// its own row only its own bytes, but for the first, which reads the row's
// last byte (below-left of column 0) before any block is stored. Where the
// blocks stop short of the row's end, one more block ends at the end; it
// overlaps the one before it and is computed before anything is stored, so
// it too reads the row as it was before the pass.
static void CoolRow(BYTE* p, const BYTE* pBelow, LONG lPitch) {
    const bool bLast = (lPitch & 15) != 0;
    const v128_t last = bLast ? Cool16(p + lPitch - 16, pBelow + lPitch - 16) : wasm_i8x16_splat(0);
    for (LONG c = 0; c + 16 <= lPitch; c += 16) wasm_v128_store(p + c, Cool16(p + c, pBelow + c));
    if (bLast) wasm_v128_store(p + lPitch - 16, last);
}

void CoolFlameRowsSimd128(BYTE* pBase, LONG lPitch, DWORD dwHeight, int nPhase, int nStep) {
    CoolFlameRowsWith<16, CoolRow>(pBase, lPitch, dwHeight, nPhase, nStep);
}

#endif
