// The cooling pass sixteen bytes at a time: the x86-64 baseline.
#include <stdint.h>

#include "flame_rows.h"
#include "flame_cool_loop.h"

#if defined(__x86_64__)

#include <emmintrin.h>

BOOL FlameCpuHasSse2() {
    return TRUE;  // part of every x86-64
}

// floor((a + b + c + d) / 4) - 1, not below 0, exactly in 8-bit lanes.
// pavgb rounds up, so averaging the averages of (a, b) and (c, d) gives the
// quarter sum rounded up: one too high unless the sum is a multiple of 4,
// which is when a ^ b, c ^ d and the xor of the two averages all have a
// clear low bit. That correction and the "less one" meet in one saturating
// subtract.
static inline __m128i Cool16(const BYTE* p, const BYTE* pBelow) {
    const __m128i one = _mm_set1_epi8(1);
    __m128i a = _mm_loadu_si128((const __m128i*)p);
    __m128i b = _mm_loadu_si128((const __m128i*)pBelow);
    __m128i c = _mm_loadu_si128((const __m128i*)(pBelow - 1));
    __m128i d = _mm_loadu_si128((const __m128i*)(pBelow + 1));
    // Keeps the four in registers: left alone, GCC loads each twice.
    __asm__("" : "+x"(a), "+x"(b), "+x"(c), "+x"(d));
    __m128i ab = _mm_avg_epu8(a, b);
    __m128i cd = _mm_avg_epu8(c, d);
    __m128i odd =
        _mm_or_si128(_mm_or_si128(_mm_xor_si128(a, b), _mm_xor_si128(c, d)), _mm_xor_si128(ab, cd));
    __m128i less = _mm_add_epi8(_mm_and_si128(odd, one), one);
    return _mm_subs_epu8(_mm_avg_epu8(ab, cd), less);
}

// One row of at least 16 bytes. The blocks between the first and the last
// start on 16-byte boundaries, so their stores are aligned; the first and
// the last block overlap their neighbours. No block is stored before every
// block that overlaps it has been computed, so each reads the row as it was
// before the pass (the first reads the row's last byte, below-left of
// column 0), and overlapping bytes come out the same from both blocks.
static void CoolRow(BYTE* p, const BYTE* pBelow, LONG lPitch) {
    // The first and, where the aligned blocks stop short of the row's end,
    // the last block are computed before anything is stored.
    LONG c = (LONG)((16 - ((uintptr_t)p & 15)) & 15);
    if (c == 0) c = 16;
    const bool bLast = ((lPitch - c) & 15) != 0;
    __m128i last = bLast ? Cool16(p + lPitch - 16, pBelow + lPitch - 16) : _mm_setzero_si128();
    __m128i pending = Cool16(p, pBelow);
    LONG at = 0;
    for (; c + 16 <= lPitch; c += 16) {
        __m128i next = Cool16(p + c, pBelow + c);
        _mm_storeu_si128((__m128i*)(p + at), pending);
        pending = next;
        at = c;
    }
    _mm_storeu_si128((__m128i*)(p + at), pending);
    if (bLast) _mm_storeu_si128((__m128i*)(p + lPitch - 16), last);
}

void CoolFlameRowsSse2(BYTE* pBase, LONG lPitch, DWORD dwHeight, int nPhase, int nStep) {
    CoolFlameRowsWith<16, CoolRow>(pBase, lPitch, dwHeight, nPhase, nStep);
}

#endif
