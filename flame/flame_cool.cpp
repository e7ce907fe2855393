#include "flame_rows.h"

void CoolFlameRowsPlain(BYTE* pBase, LONG lPitch, DWORD dwHeight, int nPhase, int nStep) {
    // With fewer than 2 rows dwHeight - 2 would wrap and the pass would run
    // off the image.
    if (dwHeight < 2 || nStep <= 0) return;
    for (DWORD r = (DWORD)nPhase; r < dwHeight - 2; r += (DWORD)nStep) {
        BYTE* p = pBase + (ptrdiff_t)r * lPitch;
        const BYTE* pBelow = p + lPitch;
        // Column 0 reads this row's last byte before the loop rewrites it.
        for (LONG c = 0; c < lPitch; c++) {
            int n = (p[c] + pBelow[c - 1] + pBelow[c] + pBelow[c + 1]) >> 2;
            if (n != 0) n--;
            p[c] = (BYTE)n;
        }
    }
}

typedef void (*COOLPROC)(BYTE*, LONG, DWORD, int, int);

static COOLPROC PickCoolProc() {
#if defined(__x86_64__)
    if (FlameCpuHasAvx2()) return CoolFlameRowsAvx2;
    return CoolFlameRowsSse2;  // part of every x86-64
#else
    return CoolFlameRowsPlain;
#endif
}

void CoolFlameRows(BYTE* pBase, LONG lPitch, DWORD dwHeight, int nPhase, int nStep) {
    static const COOLPROC s_pfnCool = PickCoolProc();
    s_pfnCool(pBase, lPitch, dwHeight, nPhase, nStep);
}
