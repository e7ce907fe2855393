// The cooling pass sixteen bytes at a time: the x86-64 baseline.
#include "flame_rows.h"

#if defined(__x86_64__)

#include <emmintrin.h>

#include "flame_cool_byte.h"

// floor((a + b + c + d) / 4) - 1, not below 0, exactly in 8-bit lanes.
// pavgb rounds up, so the low bit of a ^ b turns it into the floor average u
// of a and b, likewise v of c and d. a + b + c + d = 2(u + v) + lo(ab) +
// lo(cd); the rounded-up average of u and v is one too high exactly when
// u + v is odd and the two low bits are not both set. That correction and
// the "less one" meet in one saturating subtract.
static inline __m128i Cool16(const BYTE* p, const BYTE* pBelow) {
    const __m128i one = _mm_set1_epi8(1);
    __m128i a = _mm_loadu_si128((const __m128i*)p);
    __m128i b = _mm_loadu_si128((const __m128i*)pBelow);
    __m128i c = _mm_loadu_si128((const __m128i*)(pBelow - 1));
    __m128i d = _mm_loadu_si128((const __m128i*)(pBelow + 1));
    __m128i xab = _mm_xor_si128(a, b);
    __m128i xcd = _mm_xor_si128(c, d);
    __m128i u = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(xab, one));
    __m128i v = _mm_sub_epi8(_mm_avg_epu8(c, d), _mm_and_si128(xcd, one));
    __m128i high = _mm_andnot_si128(_mm_and_si128(xab, xcd), _mm_xor_si128(u, v));
    __m128i less = _mm_add_epi8(_mm_and_si128(high, one), one);
    return _mm_subs_epu8(_mm_avg_epu8(u, v), less);
}

void CoolFlameRowsSse2(BYTE* pBase, LONG lPitch, DWORD dwHeight, int nPhase, int nStep) {
    if (dwHeight < 2 || nStep <= 0) return;
    for (DWORD r = (DWORD)nPhase; r < dwHeight - 2; r += (DWORD)nStep) {
        BYTE* p = pBase + (ptrdiff_t)r * lPitch;
        const BYTE* pBelow = p + lPitch;
        // Left to right, each block loaded before it is stored: the first
        // block reads this row's last byte (below-left of column 0) before
        // any store can reach it.
        LONG c = 0;
        for (; c + 16 <= lPitch; c += 16)
            _mm_storeu_si128((__m128i*)(p + c), Cool16(p + c, pBelow + c));
        for (; c < lPitch; c++) p[c] = CoolFlameByte(p + c, pBelow + c);
    }
}

#endif
