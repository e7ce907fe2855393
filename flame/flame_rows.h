// The flame update on a bare 8-bit image: row r begins at pBase + r * lPitch
// and is taken to be lPitch bytes long, dwHeight rows in all. Row
// dwHeight - 2 is the seed row, rows above it are cooled, the bottom row is
// only ever read. DrawFlameFrame runs these on the locked surface.
#pragma once

#include <string.h>

#include <windows.h>

// Cools rows nPhase, nPhase + nStep, ... while r < dwHeight - 2 (unsigned):
// each byte of such a row becomes the sum of itself and the three bytes
// below it (linear addresses, so the row ends wrap), shifted right by 2,
// less one unless already 0. Works in place and gives the image a copy taken
// before the pass would. Fewer than 2 rows or lPitch <= 0: nothing happens.
// Runs the fastest code path of this processor, picked once.
void CoolFlameRows(BYTE* pBase, LONG lPitch, DWORD dwHeight, int nPhase, int nStep);

// The plain loop, the reference that every code path behind CoolFlameRows
// matches byte for byte (the paths: flame_cool_paths.h).
void CoolFlameRowsPlain(BYTE* pBase, LONG lPitch, DWORD dwHeight, int nPhase, int nStep);

// One tent of the seed row for a draw of f (1 to 31): the 2f bytes
// R(0), ..., R(f), R(f - 1), ..., R(1), where R(k) = min(512 * k / f, 255),
// followed by zeros up to FLAME_RAMP_ROW bytes.
#define FLAME_RAMP_ROW 64
const BYTE* FlameRamp(int f);

// Rewrites the seed row with tents, one per nonzero draw() % 32, until
// lPitch bytes are written; the last tent is cut at the row's end and no
// further number is drawn. Fewer than 2 rows or lPitch <= 0: draws nothing.
template <typename DRAW>
void WriteSeedRow(BYTE* pBase, LONG lPitch, DWORD dwHeight, DRAW&& draw) {
    if (dwHeight < 2 || lPitch <= 0) return;
    BYTE* pRow = pBase + (ptrdiff_t)(dwHeight - 2) * lPitch;
    LONG nDone = 0;
    while (nDone < lPitch) {
        int f = draw() % 32;
        if (f <= 0) continue;  // a draw of 0 writes nothing
        LONG nLen = 2 * f;
        if (lPitch - nDone >= FLAME_RAMP_ROW) {
            // One copy of fixed size, which the compiler makes a few vector
            // moves; the zeros past the tent lie before the row's end, where
            // the next tents write over them.
            memcpy(pRow + nDone, FlameRamp(f), FLAME_RAMP_ROW);
        } else {
            if (nLen > lPitch - nDone) nLen = lPitch - nDone;
            memcpy(pRow + nDone, FlameRamp(f), (size_t)nLen);
        }
        nDone += nLen;
    }
}
