// The code paths of the cooling pass, in one table that the choice of path,
// the equivalence tests and the benchmark all read: a new path is its own
// file and one row here.
#pragma once

#include <windows.h>

typedef void (*COOLPROC)(BYTE* pBase, LONG lPitch, DWORD dwHeight, int nPhase, int nStep);

struct COOLPATH {
    const char* pszName;     // "Avx2", "Plain", ...
    const char* pszNeeds;    // what the processor must offer, said when it does not
    BOOL (*pfnSupported)();  // whether this processor and its OS can run the kernel
    COOLPROC pfnCool;        // works as CoolFlameRows, byte for byte alike
};

// Fastest first; the last row, the plain loop, runs everywhere and is the
// reference every other row must match.
extern const COOLPATH g_aCoolPaths[];
extern const int g_nCoolPaths;

// The row CoolFlameRows runs: the first one this processor supports,
// picked at the first pass.
const COOLPATH* GetCoolPath();

// Makes CoolFlameRows run pPath from now on, for benchmarks and tests that
// compare whole frames across paths; the caller checks that it is supported.
void SetCoolPath(const COOLPATH* pPath);
