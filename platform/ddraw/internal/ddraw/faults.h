// Injected failures for tests of code that calls DirectDraw: every method
// of the software objects (except AddRef/Release) first asks the fault
// function, named "IDirectDraw::CreateSurface", "IDirectDrawSurface::BltFast",
// "IDirectDrawPalette::GetEntries" ..., and DirectDrawCreate asks under
// "DirectDrawCreate". A result other than DD_OK is returned at once, the
// call doing nothing else (out pointers of create and fetch calls nulled).
#pragma once

#include <functional>
#include <string_view>

#include "ddraw.h"

namespace ddraw {

using Fault = std::function<HRESULT(std::string_view method)>;

void SetFault(Fault fault);
void ClearFaults();

// The fault function's answer for `method`; DD_OK when none is set.
HRESULT CheckFault(std::string_view method);

}  // namespace ddraw
