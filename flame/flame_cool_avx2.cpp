// The cooling pass thirty-two bytes at a time, for processors with AVX2;
// CoolFlameRows only calls it when the processor says it has it.
#include "flame_rows.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include "flame_cool_byte.h"

#define AVX2 __attribute__((target("avx2")))

BOOL FlameCpuHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? TRUE : FALSE;
}

// The same lane arithmetic as the SSE2 path (see Cool16 there).
AVX2 static inline __m256i Cool32(const BYTE* p, const BYTE* pBelow) {
    const __m256i one = _mm256_set1_epi8(1);
    __m256i a = _mm256_loadu_si256((const __m256i*)p);
    __m256i b = _mm256_loadu_si256((const __m256i*)pBelow);
    __m256i c = _mm256_loadu_si256((const __m256i*)(pBelow - 1));
    __m256i d = _mm256_loadu_si256((const __m256i*)(pBelow + 1));
    __m256i xab = _mm256_xor_si256(a, b);
    __m256i xcd = _mm256_xor_si256(c, d);
    __m256i u = _mm256_sub_epi8(_mm256_avg_epu8(a, b), _mm256_and_si256(xab, one));
    __m256i v = _mm256_sub_epi8(_mm256_avg_epu8(c, d), _mm256_and_si256(xcd, one));
    __m256i high = _mm256_andnot_si256(_mm256_and_si256(xab, xcd), _mm256_xor_si256(u, v));
    __m256i less = _mm256_add_epi8(_mm256_and_si256(high, one), one);
    return _mm256_subs_epu8(_mm256_avg_epu8(u, v), less);
}

AVX2 static inline __m128i Cool16(const BYTE* p, const BYTE* pBelow) {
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

AVX2 void CoolFlameRowsAvx2(BYTE* pBase, LONG lPitch, DWORD dwHeight, int nPhase, int nStep) {
    if (dwHeight < 2 || nStep <= 0) return;
    for (DWORD r = (DWORD)nPhase; r < dwHeight - 2; r += (DWORD)nStep) {
        BYTE* p = pBase + (ptrdiff_t)r * lPitch;
        const BYTE* pBelow = p + lPitch;
        // Left to right, each block loaded before it is stored (see the
        // SSE2 path): the row's last byte is read by the first block.
        LONG c = 0;
        for (; c + 32 <= lPitch; c += 32)
            _mm256_storeu_si256((__m256i*)(p + c), Cool32(p + c, pBelow + c));
        if (c + 16 <= lPitch) {
            _mm_storeu_si128((__m128i*)(p + c), Cool16(p + c, pBelow + c));
            c += 16;
        }
        for (; c < lPitch; c++) p[c] = CoolFlameByte(p + c, pBelow + c);
    }
}

#endif
