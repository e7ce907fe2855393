#include "ddraw/driver.h"

#include <utility>

#include "ddraw/faults.h"
#include "ddraw/software.h"

namespace ddraw {
namespace {

HRESULT SoftwareDriver(IDirectDraw** out) {
    return CreateSoftwareDirectDraw(host::Current(), out);
}

// Never destroyed, like the fault function: DirectDraw outlives static
// destruction order.
Driver& CurrentDriver() {
    static Driver* driver = new Driver(SoftwareDriver);
    return *driver;
}

}  // namespace

void SetDriver(Driver driver) {
    CurrentDriver() = driver ? std::move(driver) : Driver(SoftwareDriver);
}

void ResetDriver() {
    CurrentDriver() = SoftwareDriver;
}

}  // namespace ddraw

HRESULT WINAPI DirectDrawCreate(GUID* lpGUID, LPDIRECTDRAW* lplpDD, IUnknown* pUnkOuter) {
    if (lplpDD == nullptr) return DDERR_INVALIDPARAMS;
    *lplpDD = nullptr;
    if (HRESULT hr = ddraw::CheckFault("DirectDrawCreate"); hr != DD_OK) return hr;
    if (pUnkOuter != nullptr) return CLASS_E_NOAGGREGATION;
    // Only the default display driver exists.
    if (lpGUID != nullptr) return DDERR_INVALIDDIRECTDRAWGUID;
    IDirectDraw* dd = nullptr;
    HRESULT hr = ddraw::CurrentDriver()(&dd);
    if (hr == DD_OK && dd == nullptr) hr = DDERR_GENERIC;  // a driver that made nothing
    if (hr == DD_OK) *lplpDD = dd;
    return hr;
}
