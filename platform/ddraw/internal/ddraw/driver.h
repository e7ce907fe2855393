// The replaceable driver behind DirectDrawCreate. The software DirectDraw is
// the default; tests install a driver of their own to hand out test doubles
// or to make creation fail.
#pragma once

#include <functional>

#include "ddraw.h"

namespace ddraw {

// Makes the DirectDraw object; returns DD_OK and stores it, or a failure
// result and leaves *out untouched (DirectDrawCreate nulls it).
using Driver = std::function<HRESULT(IDirectDraw** out)>;

void SetDriver(Driver driver);
void ResetDriver();  // back to the software DirectDraw on the current host

}  // namespace ddraw
