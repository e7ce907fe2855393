// The host's own types for what the stand-in hands it: a window by its
// handle's value, a palette's entries by a plain copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "host/colour.h"
#include "host/host.h"
#include "windef.h"
#include "wingdi.h"

namespace win32 {

// A handle is a small number from the window table that no other live
// window has.
inline host::WindowId HostWindow(HWND hwnd) {
    return static_cast<host::WindowId>(reinterpret_cast<uintptr_t>(hwnd));
}

// The host's colour is laid out as PALETTEENTRY is, so `count` entries pass
// either way as they are.
static_assert(sizeof(host::Colour) == sizeof(PALETTEENTRY) &&
              offsetof(host::Colour, red) == offsetof(PALETTEENTRY, peRed) &&
              offsetof(host::Colour, green) == offsetof(PALETTEENTRY, peGreen) &&
              offsetof(host::Colour, blue) == offsetof(PALETTEENTRY, peBlue) &&
              offsetof(host::Colour, flags) == offsetof(PALETTEENTRY, peFlags));
inline void CopyColours(const PALETTEENTRY* from, size_t count, host::Colour* to) {
    std::memcpy(to, from, count * sizeof(host::Colour));
}
inline void CopyColours(const host::Colour* from, size_t count, PALETTEENTRY* to) {
    std::memcpy(to, from, count * sizeof(host::Colour));
}

}  // namespace win32
