// The choice of cooling path: the first row of the table of paths that this
// processor supports, made once.
#include "flame_rows.h"
#include "flame_cool_paths.h"

static const COOLPATH* s_pCoolPath = NULL;

static const COOLPATH* PickCoolPath() {
    for (int i = 0; i < g_nCoolPaths - 1; i++) {
        if (g_aCoolPaths[i].pfnSupported()) return &g_aCoolPaths[i];
    }
    return &g_aCoolPaths[g_nCoolPaths - 1];  // the plain loop runs anywhere
}

const COOLPATH* GetCoolPath() {
    if (s_pCoolPath == NULL) s_pCoolPath = PickCoolPath();
    return s_pCoolPath;
}

void SetCoolPath(const COOLPATH* pPath) {
    s_pCoolPath = pPath;
}

void CoolFlameRows(BYTE* pBase, LONG lPitch, DWORD dwHeight, int nPhase, int nStep) {
    GetCoolPath()->pfnCool(pBase, lPitch, dwHeight, nPhase, nStep);
}
