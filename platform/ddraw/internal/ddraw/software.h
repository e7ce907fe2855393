// The software DirectDraw: an emulated 8-bit palettised display in memory,
// shown through a host. DirectDrawCreate's default driver makes one on
// host::Current().
#pragma once

#include "ddraw.h"
#include "host/host.h"

namespace ddraw {

// Makes a software DirectDraw object on `host`, which must outlive it.
// DDERR_NODIRECTDRAWHW (and *out null) when the host has no display.
HRESULT CreateSoftwareDirectDraw(host::Host& host, IDirectDraw** out);

// How many software DirectDraw objects, surfaces and palettes are alive,
// so tests can see that a run gives everything back.
int LiveObjects();

}  // namespace ddraw
