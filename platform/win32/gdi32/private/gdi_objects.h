// GDI32's handle table: device contexts, fonts and brushes live in one
// table, and a handle is a small number naming a slot, so leaks show in
// GdiHandleCount and a 32-bit LONG holds any handle.
#pragma once

#include <cstdint>

#include "win32/surface_dc.h"
#include "wingdi.h"

namespace win32::gdi {

class RealisedFont;

enum class Kind : uint8_t { kFree, kDc, kFont, kBrush };

struct DcState {
    SurfaceBits target;
    int bkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    HFONT font = nullptr;
    HBRUSH brush = nullptr;
};

struct FontObject {
    // Stock fonts are realised on first use, so a device context that never
    // draws with its default font never asks fontconfig for it.
    const RealisedFont* realised = nullptr;
    bool resolved = false;
    LOGFONTA description{};
};

struct BrushObject {
    COLORREF color = 0;
    bool hollow = false;
};

struct Object {
    Kind kind = Kind::kFree;
    uint8_t generation = 0;
    bool stock = false;
    uint32_t selections = 0;  // live device contexts that have it selected
    DcState dc;
    FontObject font;
    BrushObject brush;
};

// A new slot holding `object`, or null when the table is full.
void* Allocate(const Object& object);
// The live object `handle` names if it is of `kind`, else null.
Object* Lookup(const void* handle, Kind kind);
DcState* LookupDc(HDC dc);
// The realised font of a font handle (stock fonts realised now); null when
// the handle is no font or no face could be had.
const RealisedFont* FontOf(HFONT font);

}  // namespace win32::gdi
