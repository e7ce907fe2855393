// The body of the AVX-512 VBMI cooling pass, written against the intrinsics'
// names alone so that it compiles twice: for the processor, in
// flame_cool_avx512vbmi.cpp, and in a test against SIMDe's portable versions
// of the same intrinsics, so the kernel is checked byte for byte on
// machines that cannot run it. The includer has the intrinsics declared
// and defines VBMI as the attribute that lets a function use them.
#pragma once

#include <stdint.h>

#include <windows.h>

#include "flame_cool_loop.h"

// The lane arithmetic of the SSE2 path (see Cool16 there) on 64 bytes, the
// three ors and xors of its correction in one xor and two ternary-logic
// steps: imm 0xBE is (A ^ B) | C.
VBMI static inline __m512i CoolLanes64(__m512i a, __m512i b, __m512i c, __m512i d) {
    const __m512i one = _mm512_set1_epi8(1);
    __m512i ab = _mm512_avg_epu8(a, b);
    __m512i cd = _mm512_avg_epu8(c, d);
    __m512i odd = _mm512_ternarylogic_epi32(a, b, _mm512_xor_si512(c, d), 0xBE);
    odd = _mm512_ternarylogic_epi32(ab, cd, odd, 0xBE);
    __m512i less = _mm512_add_epi8(_mm512_and_si512(odd, one), one);
    return _mm512_subs_epu8(_mm512_avg_epu8(ab, cd), less);
}

// 64 bytes from unaligned loads: the ends of a row, and the middle of a row
// whose pitch is no multiple of 64.
VBMI static inline __m512i Cool64(const BYTE* p, const BYTE* pBelow) {
    return CoolLanes64(_mm512_loadu_si512(p), _mm512_loadu_si512(pBelow),
                       _mm512_loadu_si512(pBelow - 1), _mm512_loadu_si512(pBelow + 1));
}

// Byte i of the table is i: a 64-byte window of it at offset k picks, in
// vpermt2b, bytes k to k + 63 of two blocks side by side.
alignas(64) static const BYTE s_abLanes[128] = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,
    19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,
    38,  39,  40,  41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  51,  52,  53,  54,  55,  56,
    57,  58,  59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,
    76,  77,  78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  92,  93,  94,
    95,  96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113,
    114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127,
};

// One row of at least 64 bytes: an unaligned first block, then 64-byte
// aligned blocks, then an unaligned last block where the aligned ones stop
// short of the row's end, none stored before every block that overlaps it
// has been computed (as in the SSE2 path), so each reads the row as it was.
// Where the pitch is a multiple of 64 the row below is aligned too: each
// middle block loads its own bytes and the next block of the row below, and
// builds below-left and below-right from that block and its neighbours, so
// no load crosses a cache line.
VBMI static void CoolRowVbmi(BYTE* p, const BYTE* pBelow, LONG lPitch) {
    // The first and, where the aligned blocks stop short of the row's end,
    // the last block are computed before anything is stored.
    LONG c = (LONG)((64 - ((uintptr_t)p & 63)) & 63);
    if (c == 0) c = 64;
    const bool bLast = ((lPitch - c) & 63) != 0;
    __m512i last = bLast ? Cool64(p + lPitch - 64, pBelow + lPitch - 64) : _mm512_setzero_si512();
    __m512i pending = Cool64(p, pBelow);
    LONG at = 0;
    if ((lPitch & 63) == 0 && c + 64 <= lPitch) {
        const __m512i left = _mm512_loadu_si512(s_abLanes + 63);  // 63 to 126
        const __m512i right = _mm512_loadu_si512(s_abLanes + 1);  // 1 to 64
        // The blocks of the row below before, at and after this block. The
        // one before starts past this row's first byte, so every load lies
        // within the rows the pass reads, and none holds a byte stored yet.
        __m512i before = _mm512_load_si512(pBelow + c - 64);
        __m512i below = _mm512_load_si512(pBelow + c);
        for (; c + 64 <= lPitch; c += 64) {
            __m512i after = _mm512_load_si512(pBelow + c + 64);
            __m512i next = CoolLanes64(_mm512_load_si512(p + c), below,
                                       _mm512_permutex2var_epi8(before, left, below),
                                       _mm512_permutex2var_epi8(below, right, after));
            _mm512_storeu_si512(p + at, pending);
            pending = next;
            at = c;
            before = below;
            below = after;
        }
    } else {
        for (; c + 64 <= lPitch; c += 64) {
            __m512i next = Cool64(p + c, pBelow + c);
            _mm512_storeu_si512(p + at, pending);
            pending = next;
            at = c;
        }
    }
    _mm512_storeu_si512(p + at, pending);
    if (bLast) _mm512_storeu_si512(p + lPitch - 64, last);
}

VBMI static void CoolRowsVbmi(BYTE* pBase, LONG lPitch, DWORD dwHeight, int nPhase, int nStep) {
    CoolFlameRowsWith<64, CoolRowVbmi>(pBase, lPitch, dwHeight, nPhase, nStep);
}
