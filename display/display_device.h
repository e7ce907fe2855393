// CDisplayDevice: takes the screen through DirectDraw, holds what it took,
// and gives it back at exit.
#pragma once

#include <windows.h>

#include "ddraw.h"

class CDisplayDevice {
public:
    // Does no work of its own: the object lives in static storage and is
    // constant-initialised, so it exists before any other static object is
    // constructed and is destroyed after them.
    constexpr CDisplayDevice() : m_pDD(NULL), m_pPrimary(NULL), m_pBack(NULL), m_pPalette(NULL) {}
    ~CDisplayDevice();

    // Exclusive full-screen mode for hWnd in nWidth x nHeight x nBPP, the
    // primary surface and its back buffer. Reports the first step that
    // fails and returns FALSE; what earlier steps took is kept.
    BOOL Create(HWND hWnd, int nWidth, int nHeight, int nBPP);
    // Installs a 256-entry palette on the primary surface. Always TRUE.
    BOOL SetPalette(PALETTEENTRY* pEntries);
    // Gives back the primary surface, then the DirectDraw object.
    void Destroy();

    LPDIRECTDRAW m_pDD;
    LPDIRECTDRAWSURFACE m_pPrimary;
    LPDIRECTDRAWSURFACE m_pBack;
    LPDIRECTDRAWPALETTE m_pPalette;
};

extern CDisplayDevice theDisplay;
