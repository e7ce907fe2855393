// The AVX-512 VBMI cooling kernel built a second time, from the same
// source, against SIMDe's portable versions of its intrinsics, so the
// equivalence tests run it on processors without AVX-512 too.
#define SIMDE_ENABLE_NATIVE_ALIASES
#include <simde/x86/avx512.h>

#include <stdint.h>

#include <gtest/gtest.h>

#include <windows.h>

// On the processor an aligned load from a misaligned address faults; here
// it is reported instead.
static simde__m512i CheckedAlignedLoad(const void* p) {
    if (((uintptr_t)p & 63) != 0) ADD_FAILURE() << "aligned 64-byte load from " << p;
    return simde_mm512_load_si512(p);
}
#undef _mm512_load_si512
#define _mm512_load_si512(p) CheckedAlignedLoad(p)

#define VBMI
#include "flame/flame_cool_avx512vbmi.h"

void CoolFlameRowsAvx512VbmiSimde(BYTE* pBase, LONG lPitch, DWORD dwHeight, int nPhase, int nStep) {
    CoolRowsVbmi(pBase, lPitch, dwHeight, nPhase, nStep);
}

// The kernel leans on two intrinsics whose emulation is worth a look of its
// own: vpermt2b picks byte idx & 63 of the second table when bit 6 of idx
// is set, of the first otherwise; vpternlog's result bit is bit (A B C) of
// its immediate.
TEST(SimdeIntrinsics, PermuteOfTwoTablesAndTernaryLogicAsDocumented) {
    alignas(64) BYTE a[64], b[64], idx[64], out[64];
    for (int i = 0; i < 64; i++) {
        a[i] = (BYTE)i;
        b[i] = (BYTE)(100 + i);
        idx[i] = (BYTE)((i * 37 + 11) & 0xFF);  // bit 7 set too: ignored
    }
    _mm512_store_si512(out, _mm512_permutex2var_epi8(_mm512_load_si512(a), _mm512_load_si512(idx),
                                                     _mm512_load_si512(b)));
    for (int i = 0; i < 64; i++) {
        BYTE want = (idx[i] & 0x40) ? b[idx[i] & 63] : a[idx[i] & 63];
        EXPECT_EQ(out[i], want) << "lane " << i;
    }
    const int imm = 0xBE;  // (A ^ B) | C
    _mm512_store_si512(out, _mm512_ternarylogic_epi32(_mm512_load_si512(a), _mm512_load_si512(b),
                                                      _mm512_load_si512(idx), imm));
    for (int i = 0; i < 64; i++) {
        BYTE want = 0;
        for (int bit = 0; bit < 8; bit++) {
            int k = ((a[i] >> bit) & 1) << 2 | ((b[i] >> bit) & 1) << 1 | ((idx[i] >> bit) & 1);
            want |= (BYTE)(((imm >> k) & 1) << bit);
        }
        EXPECT_EQ(out[i], want) << "lane " << i;
        EXPECT_EQ(out[i], (BYTE)((a[i] ^ b[i]) | idx[i])) << "lane " << i;
    }
}
