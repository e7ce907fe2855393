// The cooling pass thirty-two bytes at a time, for processors with AVX2;
// CoolFlameRows only calls it when the processor says it has it.
#include <stdint.h>

#include "flame_rows.h"
#include "flame_cool_loop.h"

#if defined(__x86_64__)

#include <immintrin.h>

#define AVX2 __attribute__((target("avx2")))

BOOL FlameCpuHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? TRUE : FALSE;
}

// The lane arithmetic of the SSE2 path (see Cool16 there), twice as wide.
AVX2 static inline __m256i CoolLanes32(__m256i a, __m256i b, __m256i c, __m256i d) {
    const __m256i one = _mm256_set1_epi8(1);
    __m256i ab = _mm256_avg_epu8(a, b);
    __m256i cd = _mm256_avg_epu8(c, d);
    __m256i odd = _mm256_or_si256(_mm256_or_si256(_mm256_xor_si256(a, b), _mm256_xor_si256(c, d)),
                                  _mm256_xor_si256(ab, cd));
    __m256i less = _mm256_add_epi8(_mm256_and_si256(odd, one), one);
    return _mm256_subs_epu8(_mm256_avg_epu8(ab, cd), less);
}

AVX2 static inline __m256i Cool32(const BYTE* p, const BYTE* pBelow) {
    __m256i a = _mm256_loadu_si256((const __m256i*)p);
    __m256i b = _mm256_loadu_si256((const __m256i*)pBelow);
    __m256i c = _mm256_loadu_si256((const __m256i*)(pBelow - 1));
    __m256i d = _mm256_loadu_si256((const __m256i*)(pBelow + 1));
    // Keeps the four in registers: left alone, GCC loads each twice.
    __asm__("" : "+x"(a), "+x"(b), "+x"(c), "+x"(d));
    return CoolLanes32(a, b, c, d);
}

// One row of at least 32 bytes, blocked as in the SSE2 path: aligned blocks
// between an unaligned first and last one, none stored before every block
// overlapping it has been computed, so each reads the row as it was. Where
// the pitch is a multiple of 32 the row below is aligned too, and each
// middle block builds below-left and below-right from the aligned blocks of
// the row below around it (vperm2i128 and vpalignr) instead of loading them
// across cache lines, which measured 4 to 8% faster on an AMD EPYC.
AVX2 static void CoolRow(BYTE* p, const BYTE* pBelow, LONG lPitch) {
    // The first and, where the aligned blocks stop short of the row's end,
    // the last block are computed before anything is stored.
    LONG c = (LONG)((32 - ((uintptr_t)p & 31)) & 31);
    if (c == 0) c = 32;
    const bool bLast = ((lPitch - c) & 31) != 0;
    __m256i last = bLast ? Cool32(p + lPitch - 32, pBelow + lPitch - 32) : _mm256_setzero_si256();
    __m256i pending = Cool32(p, pBelow);
    LONG at = 0;
    if ((lPitch & 31) == 0 && c + 32 <= lPitch) {
        // The block of the row below before this one starts past this row's
        // first byte, so every load lies within the rows the pass reads.
        __m256i before = _mm256_load_si256((const __m256i*)(pBelow + c - 32));
        __m256i below = _mm256_load_si256((const __m256i*)(pBelow + c));
        // The 32 bytes across the seam of two blocks: the high half of the
        // first and the low half of the second.
        __m256i seam = _mm256_permute2x128_si256(before, below, 0x21);
        for (; c + 32 <= lPitch; c += 32) {
            __m256i after = _mm256_load_si256((const __m256i*)(pBelow + c + 32));
            __m256i seamNext = _mm256_permute2x128_si256(below, after, 0x21);
            __m256i left = _mm256_alignr_epi8(below, seam, 15);
            __m256i right = _mm256_alignr_epi8(seamNext, below, 1);
            __m256i next =
                CoolLanes32(_mm256_load_si256((const __m256i*)(p + c)), below, left, right);
            _mm256_storeu_si256((__m256i*)(p + at), pending);
            pending = next;
            at = c;
            below = after;
            seam = seamNext;
        }
    } else {
        for (; c + 32 <= lPitch; c += 32) {
            __m256i next = Cool32(p + c, pBelow + c);
            _mm256_storeu_si256((__m256i*)(p + at), pending);
            pending = next;
            at = c;
        }
    }
    _mm256_storeu_si256((__m256i*)(p + at), pending);
    if (bLast) _mm256_storeu_si256((__m256i*)(p + lPitch - 32), last);
}

AVX2 void CoolFlameRowsAvx2(BYTE* pBase, LONG lPitch, DWORD dwHeight, int nPhase, int nStep) {
    CoolFlameRowsWith<32, CoolRow>(pBase, lPitch, dwHeight, nPhase, nStep);
}

#endif
