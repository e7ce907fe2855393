#include <stdlib.h>
#include <string.h>

#include "flame.h"
#include "flame_rows.h"
#include "flame_state.h"

// State kept from frame to frame; the image itself lives in the surface.
static int g_nRowStep = 2;    // rows between two rows cooled in one frame
static int g_nRowPhase = 0;   // first row cooled in this frame
static int g_nSeedHold = 0;   // frames since g_nSeed last changed
static int g_nSeed = 0;       // handed to srand in every locked frame
static int g_nWordShade = 0;  // 0 to 128, folded into the word's grey

static const char s_szWord[] = "KORVAL";

static void StampWord(HDC hdc, int x, int y) {
    LOGFONTA lf;
    memset(&lf, 0, sizeof(lf));
    lf.lfHeight = 96;
    lf.lfWidth = 0;
    lf.lfEscapement = 0;
    lf.lfOrientation = 0;
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = FALSE;
    lf.lfUnderline = FALSE;
    lf.lfStrikeOut = FALSE;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = OUT_STRING_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    strcpy(lf.lfFaceName, "Times new roman");

    HFONT hFont = CreateFontIndirectA(&lf);
    HGDIOBJ hOldFont = SelectObject(hdc, hFont);

    // The grey climbs from 129 to 192 twice, then drops to 128 once.
    g_nWordShade++;
    if (g_nWordShade > 128) g_nWordShade = 0;
    int nShade = g_nWordShade;
    if (nShade > 64) nShade -= 64;
    nShade += 128;

    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(nShade, nShade, nShade));
    int nLen = lstrlenA(s_szWord);
    TextOutA(hdc, x, y, s_szWord, nLen);

    SelectObject(hdc, hOldFont);
    DeleteObject(hFont);
}

void DrawFlameFrame(IDirectDrawSurface* pSurface, int x, int y) {
    // The word first, so this frame's cooling already takes its pixels as heat.
    HDC hdc;
    if (pSurface->GetDC(&hdc) == DD_OK) {
        StampWord(hdc, x, y);
        pSurface->ReleaseDC(hdc);
    }

    // No DDLOCK_WAIT: a busy surface skips the flame update for this frame.
    DDSURFACEDESC ddsd;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = DDSURFACEDESC_SIZE;
    if (pSurface->Lock(NULL, &ddsd, 0, NULL) != DD_OK) return;

    BYTE* pBits = (BYTE*)ddsd.lpSurface;
    LONG lPitch = ddsd.lPitch;
    DWORD dwHeight = ddsd.dwHeight;

    CoolFlameRows(pBits, lPitch, dwHeight, g_nRowPhase, g_nRowStep);
    g_nRowPhase++;
    if (g_nRowPhase >= g_nRowStep) g_nRowPhase = 0;

    g_nSeedHold++;
    if (g_nSeedHold > 2) {
        g_nSeedHold = 0;
        g_nSeed++;
    }
    // Reseeded in every locked frame, so the frame loop's later draws follow
    // from the seed and the pitch alone.
    srand((unsigned)g_nSeed);
    WriteSeedRow(pBits, lPitch, dwHeight, rand);

    pSurface->Unlock(ddsd.lpSurface);
}

FLAMESTATE GetFlameState() {
    FLAMESTATE state;
    state.nRowStep = g_nRowStep;
    state.nRowPhase = g_nRowPhase;
    state.nSeedHold = g_nSeedHold;
    state.nSeed = g_nSeed;
    state.nWordShade = g_nWordShade;
    return state;
}

void ResetFlameState() {
    g_nRowStep = 2;
    g_nRowPhase = 0;
    g_nSeedHold = 0;
    g_nSeed = 0;
    g_nWordShade = 0;
}
