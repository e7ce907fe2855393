// The word's motion and the Escape test, free of MFC, DirectDraw and the
// window system so they can be checked on their own.
#pragma once

#include <windows.h>

// A source of random numbers from 0 upward: the C library's rand in the
// program, a script in tests.
typedef int (*RANDOMPROC)();

// A starting velocity component from one draw r: (r mod 32) - 16, so -16..15.
LONG StartVelocity(int r);

// Moves the point by its velocity, then bounces it off the surface's edges
// in the order left, top, right, bottom. Each test that holds clamps the
// position and draws one number for the new speed; the others draw nothing.
// The right and bottom tests compare unsigned, as the surface's sizes are.
void MoveAndBounce(LONG& x, LONG& y, LONG& dx, LONG& dy, DWORD dwWidth, DWORD dwHeight,
                   RANDOMPROC pfnRandom);

// Escape counts as down when the high byte of its 16-bit key state is set;
// bit 0 (pressed since the last query) is not looked at.
BOOL IsKeyDown(SHORT nKeyState);
