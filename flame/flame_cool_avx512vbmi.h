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

// The lane arithmetic of the SSE2 path (see Cool16 there) on 64 bytes: the
// xors and ors of its correction in one xor and two ternary-logic steps
// (imm 0xF6 is A | (B ^ C), A the operand overwritten, which is not needed
// after), and its "and 1, add 1" in one byte permute, bit 0 of the
// correction picking 1 or 2 from a table of both repeated (the two-table
// permute with one table twice: GCC 12's one-table form draws a
// maybe-uninitialized warning from its own header).
VBMI static inline __m512i CoolLanes64(__m512i a, __m512i b, __m512i c, __m512i d) {
    __m512i ab = _mm512_avg_epu8(a, b);
    __m512i cd = _mm512_avg_epu8(c, d);
    __m512i odd = _mm512_ternarylogic_epi32(_mm512_xor_si512(c, d), a, b, 0xF6);
    odd = _mm512_ternarylogic_epi32(odd, ab, cd, 0xF6);
    const __m512i lessTable = _mm512_set1_epi16(0x0201);
    __m512i less = _mm512_permutex2var_epi8(lessTable, odd, lessTable);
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

// A row on a 64-byte boundary whose pitch is a multiple of 64. Its blocks
// and those of the row below are aligned, and the row ends wrap, so the
// row below's blocks lie back to back, with this row's last block before
// them and the next row's first after them. Each block loads its own bytes
// and the next block of the row below, and builds below-left and
// below-right from that block and the ones beside it, so no load crosses a
// cache line. A block reads no byte of this row but its own and, for the
// first, the last block's, loaded before anything is stored: each block is
// stored as soon as it is computed.
VBMI static inline void CoolRowAlignedVbmi(BYTE* p, const BYTE* pBelow, LONG lPitch) {
    const __m512i left = _mm512_loadu_si512(s_abLanes + 63);  // 63 to 126
    const __m512i right = _mm512_loadu_si512(s_abLanes + 1);  // 1 to 64
    __m512i before = _mm512_load_si512(pBelow - 64);
    __m512i below = _mm512_load_si512(pBelow);
    for (LONG c = 0; c < lPitch; c += 64) {
        __m512i after = _mm512_load_si512(pBelow + c + 64);
        _mm512_store_si512(p + c, CoolLanes64(_mm512_load_si512(p + c), below,
                                              _mm512_permutex2var_epi8(before, left, below),
                                              _mm512_permutex2var_epi8(below, right, after)));
        before = below;
        below = after;
    }
}

// Any other row of at least 64 bytes: an unaligned first block, then
// 64-byte aligned stores, then an unaligned last block where the aligned
// ones stop short of the row's end, none stored before every block that
// overlaps it has been computed (as in the SSE2 path), so each reads the
// row as it was.
VBMI static void CoolRowVbmi(BYTE* p, const BYTE* pBelow, LONG lPitch) {
    // The first and, where the aligned blocks stop short of the row's end,
    // the last block are computed before anything is stored.
    LONG c = (LONG)((64 - ((uintptr_t)p & 63)) & 63);
    if (c == 0) c = 64;
    const bool bLast = ((lPitch - c) & 63) != 0;
    __m512i last = bLast ? Cool64(p + lPitch - 64, pBelow + lPitch - 64) : _mm512_setzero_si512();
    __m512i pending = Cool64(p, pBelow);
    LONG at = 0;
    for (; c + 64 <= lPitch; c += 64) {
        __m512i next = Cool64(p + c, pBelow + c);
        _mm512_storeu_si512(p + at, pending);
        pending = next;
        at = c;
    }
    _mm512_storeu_si512(p + at, pending);
    if (bLast) _mm512_storeu_si512(p + lPitch - 64, last);
}

// With the image on a 64-byte boundary and a pitch that is a multiple of 64
// every row is aligned, as on the program's offscreen surface (64-byte
// aligned memory, pitch 640).
VBMI static void CoolRowsVbmi(BYTE* pBase, LONG lPitch, DWORD dwHeight, int nPhase, int nStep) {
    if (((uintptr_t)pBase & 63) == 0 && (lPitch & 63) == 0) {
        CoolFlameRowsWith<64, CoolRowAlignedVbmi>(pBase, lPitch, dwHeight, nPhase, nStep);
    } else {
        CoolFlameRowsWith<64, CoolRowVbmi>(pBase, lPitch, dwHeight, nPhase, nStep);
    }
}
