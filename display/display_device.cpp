/*
 * Create goes from the DirectDraw object through exclusive mode and display mode to the primary
 * surface, and asks that surface for its back buffer. Each step needs the ones before it, so the
 * first failure ends the sequence. SetPalette uses m_pDD and m_pPrimary unchecked, and so must
 * follow a successful Create.
 */
#include "display_device.h"

#include <string.h>

#include "failure_report.h"

constinit CDisplayDevice theDisplay;

CDisplayDevice::~CDisplayDevice() {
    Destroy();
}

BOOL CDisplayDevice::Create(HWND hWnd, int nWidth, int nHeight, int nBPP) {
    HRESULT hr = DirectDrawCreate(NULL, &m_pDD, NULL);
    if (hr != DD_OK) {
        ReportFailure("DirectDrawCreate", hr, hr);
        return FALSE;
    }

    hr = m_pDD->SetCooperativeLevel(hWnd, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
    if (hr != DD_OK) {
        ReportFailure("SetCooperativeLevel", hr, hr);
        return FALSE;
    }

    hr = m_pDD->SetDisplayMode(nWidth, nHeight, nBPP);
    if (hr != DD_OK) {
        ReportFailure("SetDisplaymode", hr, hr);
        return FALSE;
    }

    DDSURFACEDESC ddsd;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = DDSURFACEDESC_SIZE;
    ddsd.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    ddsd.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    // One back buffer plus the primary makes a chain of two surfaces; GetAttachedSurface below
    // fetches the second.
    ddsd.dwBackBufferCount = 1;
    hr = m_pDD->CreateSurface(&ddsd, &m_pPrimary, NULL);
    if (hr != DD_OK) {
        ReportFailure("CreateSurface", hr, hr);
        return FALSE;
    }

    DDSCAPS ddscaps;
    ddscaps.dwCaps = DDSCAPS_BACKBUFFER;
    hr = m_pPrimary->GetAttachedSurface(&ddscaps, &m_pBack);
    if (hr != DD_OK) {
        ReportFailure("GetAttachedSurface", hr, hr);
        return FALSE;
    }

    return TRUE;
}

BOOL CDisplayDevice::SetPalette(PALETTEENTRY* pEntries) {
    m_pDD->CreatePalette(DDPCAPS_8BIT, pEntries, &m_pPalette, NULL);
    m_pPrimary->SetPalette(m_pPalette);
    return TRUE;
}

void CDisplayDevice::Destroy() {
    // Null after an earlier Destroy, so the destructor's call then does nothing.
    if (m_pDD == NULL) return;
    // Still null when Create stopped before CreateSurface succeeded.
    if (m_pPrimary != NULL) {
        m_pPrimary->Release();
        m_pPrimary = NULL;
    }
    m_pDD->Release();
    m_pDD = NULL;
}
