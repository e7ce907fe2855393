// gmock doubles of the DirectDraw interfaces, and a scope that makes
// DirectDrawCreate hand out a double.
#pragma once

#include <gmock/gmock.h>

#include "ddraw.h"
#include "ddraw/driver.h"

namespace doubles {

// No default actions are set here, so gmock answers an unconfigured call with 0, which as an
// HRESULT is DD_OK, and leaves out parameters unwritten. Release only records the call and deletes
// nothing: the test owns the double.
class MockPalette : public IDirectDrawPalette {
public:
    MOCK_METHOD(ULONG, AddRef, (), (override));
    MOCK_METHOD(ULONG, Release, (), (override));
    MOCK_METHOD(HRESULT, GetEntries, (DWORD, DWORD, DWORD, LPPALETTEENTRY), (override));
};

// For GetAttachedSurface, GetDC, GetSurfaceDesc and Lock, a test that lets the call succeed also
// needs an action that fills in the result, or the caller goes on with whatever its variable held
// before.
class MockSurface : public IDirectDrawSurface {
public:
    MOCK_METHOD(ULONG, AddRef, (), (override));
    MOCK_METHOD(ULONG, Release, (), (override));
    MOCK_METHOD(HRESULT, BltFast, (DWORD, DWORD, LPDIRECTDRAWSURFACE, LPRECT, DWORD), (override));
    MOCK_METHOD(HRESULT, GetAttachedSurface, (LPDDSCAPS, LPDIRECTDRAWSURFACE*), (override));
    MOCK_METHOD(HRESULT, GetDC, (HDC*), (override));
    MOCK_METHOD(HRESULT, GetSurfaceDesc, (LPDDSURFACEDESC), (override));
    MOCK_METHOD(HRESULT, Lock, (LPRECT, LPDDSURFACEDESC, DWORD, HANDLE), (override));
    MOCK_METHOD(HRESULT, ReleaseDC, (HDC), (override));
    MOCK_METHOD(HRESULT, SetPalette, (LPDIRECTDRAWPALETTE), (override));
    MOCK_METHOD(HRESULT, Unlock, (LPVOID), (override));
};

class MockDirectDraw : public IDirectDraw {
public:
    MOCK_METHOD(ULONG, AddRef, (), (override));
    MOCK_METHOD(ULONG, Release, (), (override));
    MOCK_METHOD(HRESULT, CreatePalette, (DWORD, LPPALETTEENTRY, LPDIRECTDRAWPALETTE*, IUnknown*),
                (override));
    MOCK_METHOD(HRESULT, CreateSurface, (LPDDSURFACEDESC, LPDIRECTDRAWSURFACE*, IUnknown*),
                (override));
    MOCK_METHOD(HRESULT, SetCooperativeLevel, (HWND, DWORD), (override));
    MOCK_METHOD(HRESULT, SetDisplayMode, (DWORD, DWORD, DWORD), (override));
};

// While alive, DirectDrawCreate answers `result` and, on success, `dd`.
class DriverScope {
public:
    // Takes no reference and no ownership, so `dd` must outlive the scope. On a failing `result`,
    // `*out` is left untouched.
    DriverScope(IDirectDraw* dd, HRESULT result = DD_OK) {
        ddraw::SetDriver([dd, result](IDirectDraw** out) {
            if (result == DD_OK) *out = dd;
            return result;
        });
    }
    // The scope saves no earlier driver, so use one at a time rather than nesting them.
    ~DriverScope() { ddraw::ResetDriver(); }
    DriverScope(const DriverScope&) = delete;
    DriverScope& operator=(const DriverScope&) = delete;
};

}  // namespace doubles
