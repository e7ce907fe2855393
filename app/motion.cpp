/*
 * Moves a point and turns it back at the surface's edges with a fresh random speed.
 */
#include "motion.h"

LONG StartVelocity(int r) {
    return (r % 32) - 16;
}

void MoveAndBounce(LONG& x, LONG& y, LONG& dx, LONG& dy, DWORD dwWidth, DWORD dwHeight,
                   RANDOMPROC pfnRandom) {
    x += dx;
    y += dy;

    if (x < 0) {
        x = 0;
        dx = (pfnRandom() % 16) + 1;
    }
    if (y < 0) {
        y = 0;
        dy = (pfnRandom() % 16) + 1;
    }
    // As a DWORD a negative x would look huge, so the left test must clamp it first.
    if (dwWidth < (DWORD)x) {
        x = dwWidth;
        dx = -(pfnRandom() % 16) - 1;
    }
    if (dwHeight < (DWORD)y) {
        y = dwHeight;
        dy = -(pfnRandom() % 16) - 1;
    }
}

BOOL IsKeyDown(SHORT nKeyState) {
    return (nKeyState & 0xFF00) != 0;
}
