// The cooling pass one byte at a time: the reference every other path must
// match, and the path of processors without vectors of their own.
#include "flame_rows.h"
#include "flame_cool_byte.h"

BOOL FlameCpuAny() {
    return TRUE;
}

void CoolFlameRowsPlain(BYTE* pBase, LONG lPitch, DWORD dwHeight, int nPhase, int nStep) {
    // With fewer than 2 rows dwHeight - 2 would wrap and the pass would run
    // off the image.
    if (dwHeight < 2 || nStep <= 0) return;
    for (DWORD r = (DWORD)nPhase; r < dwHeight - 2; r += (DWORD)nStep) {
        BYTE* p = pBase + (ptrdiff_t)r * lPitch;
        const BYTE* pBelow = p + lPitch;
        // Column 0 reads this row's last byte before the loop rewrites it.
        for (LONG c = 0; c < lPitch; c++) p[c] = CoolFlameByte(p + c, pBelow + c);
    }
}
