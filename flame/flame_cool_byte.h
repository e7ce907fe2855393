// The cooling rule for one byte, shared by every code path for the bytes
// left over after the vectors.
#pragma once

#include <windows.h>

// p: the byte being cooled; pBelow: the byte under it (its neighbours at
// pBelow[-1] and pBelow[1]).
inline BYTE CoolFlameByte(const BYTE* p, const BYTE* pBelow) {
    int n = (p[0] + pBelow[-1] + pBelow[0] + pBelow[1]) >> 2;
    return (BYTE)(n != 0 ? n - 1 : 0);
}
