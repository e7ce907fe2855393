// The cooling pass one byte at a time: the reference every other path must
// match, and the path of processors without vectors of their own.
#include "flame_rows.h"
#include "flame_cool_loop.h"

BOOL FlameCpuAny() {
    return TRUE;
}

void CoolFlameRowsPlain(BYTE* pBase, LONG lPitch, DWORD dwHeight, int nPhase, int nStep) {
    CoolFlameRowsWith<1, CoolFlameRowBytes>(pBase, lPitch, dwHeight, nPhase, nStep);
}
