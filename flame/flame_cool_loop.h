// What every cooling path shares: the rule for one byte and the loop over
// the rows, each path supplying only its kernel for one row.
#pragma once

#include <stddef.h>

#include <windows.h>

// p: the byte being cooled; pBelow: the byte under it (its neighbours at
// pBelow[-1] and pBelow[1]).
inline BYTE CoolFlameByte(const BYTE* p, const BYTE* pBelow) {
    int n = (p[0] + pBelow[-1] + pBelow[0] + pBelow[1]) >> 2;
    return (BYTE)(n != 0 ? n - 1 : 0);
}

// One row a byte at a time: the plain path's kernel, and every path's for a
// row narrower than its vector.
__attribute__((always_inline)) inline void CoolFlameRowBytes(BYTE* p, const BYTE* pBelow,
                                                             LONG lPitch) {
    // Column 0 reads this row's last byte before the loop rewrites it.
    for (LONG c = 0; c < lPitch; c++) p[c] = CoolFlameByte(p + c, pBelow + c);
}

typedef void (*COOLROWPROC)(BYTE* p, const BYTE* pBelow, LONG lPitch);

// The pass of CoolFlameRows, CoolRow cooling every row of at least kVector
// bytes. Forced inline, as is the byte loop, so the pass compiles inside
// each path's function, with its target, around the inlined kernel: the
// vector paths compile to the same instructions as the loop written out in
// each (left to GCC, the AVX-512 path measured 6 to 20% slower).
template <LONG kVector, COOLROWPROC CoolRow>
__attribute__((always_inline)) inline void CoolFlameRowsWith(BYTE* pBase, LONG lPitch,
                                                             DWORD dwHeight, int nPhase,
                                                             int nStep) {
    // With fewer than 2 rows dwHeight - 2 would wrap and the pass would run
    // off the image.
    if (dwHeight < 2 || nStep <= 0) return;
    for (DWORD r = (DWORD)nPhase; r < dwHeight - 2; r += (DWORD)nStep) {
        BYTE* p = pBase + (ptrdiff_t)r * lPitch;
        const BYTE* pBelow = p + lPitch;
        if (lPitch >= kVector) {
            CoolRow(p, pBelow, lPitch);
        } else {
            CoolFlameRowBytes(p, pBelow, lPitch);
        }
    }
}
