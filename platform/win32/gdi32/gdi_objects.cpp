// The GDI handle table, stock objects, brushes, object selection and the
// surface device contexts that IDirectDrawSurface::GetDC hands out.
#include "win32/api_trace.h"
#include "gdi_objects.h"

#include <cstring>
#include <vector>

#include "win32/gdi_debug.h"
#include "gdi_font.h"

namespace win32::gdi {
namespace {

// A handle is (slot + 1) << 8 | generation: never a small COLOR_* brush
// value, always below 2^31, and a stale handle to a reused slot is refused
// until the 8-bit generation comes round again.
constexpr uintptr_t kGenerationBits = 8;
constexpr size_t kMaxSlots = (size_t{1} << (31 - kGenerationBits)) - 1;

constexpr int kStockCount = DEFAULT_GUI_FONT + 1;

LOGFONTA StockFont(LONG height, LONG weight) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::strncpy(lf.lfFaceName, "sans-serif", LF_FACESIZE - 1);
    return lf;
}

struct Table {
    std::vector<Object> slots;
    std::vector<uint32_t> free;
    int live = 0;  // non-stock objects

    Table() {
        // Stock objects take the first slots, one per GetStockObject index;
        // the gaps (pens, palettes, bitmap fonts) stay free-kind forever.
        slots.resize(kStockCount);
        const COLORREF greys[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                  RGB(64, 64, 64), RGB(0, 0, 0)};
        for (int i = WHITE_BRUSH; i <= NULL_BRUSH; ++i) {
            Object& o = slots[i];
            o.kind = Kind::kBrush;
            o.stock = true;
            o.brush.hollow = i == NULL_BRUSH;
            o.brush.color = i == NULL_BRUSH ? 0 : greys[i];
        }
        // The system font is a 16-pixel bold cell, the GUI font 8 points.
        slots[SYSTEM_FONT].font.description = StockFont(16, FW_BOLD);
        slots[DEFAULT_GUI_FONT].font.description = StockFont(-11, FW_NORMAL);
        for (int i : {SYSTEM_FONT, DEFAULT_GUI_FONT}) {
            slots[i].kind = Kind::kFont;
            slots[i].stock = true;
        }
    }
};

// Never destroyed: surfaces owned by static objects may end their device
// contexts during exit, after any ordinary static would be gone.
Table& TheTable() {
    static Table& table = *new Table;
    return table;
}

void* HandleOf(size_t slot, uint8_t generation) {
    return reinterpret_cast<void*>(((slot + 1) << kGenerationBits) | generation);
}

void Release(Object* object) {
    if (object != nullptr && object->selections > 0) --object->selections;
}

void Retain(Object* object) {
    if (object != nullptr) ++object->selections;
}

Object* LookupAny(const void* handle) {
    const auto value = reinterpret_cast<uintptr_t>(handle);
    const size_t slot = (value >> kGenerationBits) - 1;
    Table& table = TheTable();
    if (value >> kGenerationBits == 0 || slot >= table.slots.size()) return nullptr;
    Object& object = table.slots[slot];
    if (object.kind == Kind::kFree || object.generation != (value & 0xFF)) return nullptr;
    return &object;
}

void Free(Object* object) {
    Table& table = TheTable();
    const auto slot = static_cast<uint32_t>(object - table.slots.data());
    const uint8_t nextGeneration = object->generation + 1;
    *object = Object{};
    object->generation = nextGeneration;
    table.free.push_back(slot);
    --table.live;
}

}  // namespace

void* Allocate(const Object& object) {
    Table& table = TheTable();
    size_t slot;
    if (!table.free.empty()) {
        slot = table.free.back();
        table.free.pop_back();
    } else {
        if (table.slots.size() >= kMaxSlots) return nullptr;
        slot = table.slots.size();
        table.slots.emplace_back();
    }
    Object& target = table.slots[slot];
    const uint8_t generation = target.generation;
    target = object;
    target.generation = generation;
    target.stock = false;
    target.selections = 0;
    ++table.live;
    return HandleOf(slot, generation);
}

Object* Lookup(const void* handle, Kind kind) {
    Object* object = LookupAny(handle);
    return object != nullptr && object->kind == kind ? object : nullptr;
}

DcState* LookupDc(HDC dc) {
    Object* object = Lookup(dc, Kind::kDc);
    return object != nullptr ? &object->dc : nullptr;
}

const RealisedFont* FontOf(HFONT font) {
    Object* object = Lookup(font, Kind::kFont);
    if (object == nullptr) return nullptr;
    if (!object->font.resolved) {
        object->font.realised = RealiseFont(object->font.description);
        object->font.resolved = true;
    }
    return object->font.realised;
}

}  // namespace win32::gdi

using namespace win32::gdi;

namespace win32 {

HDC CreateSurfaceDC(const SurfaceBits& target) {
    if (target.bits == nullptr || target.width <= 0 || target.height <= 0 ||
        target.pitch < target.width) {
        return nullptr;
    }
    Object object;
    object.kind = Kind::kDc;
    object.dc.target = target;
    object.dc.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    object.dc.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    HDC dc = static_cast<HDC>(Allocate(object));
    if (dc != nullptr) {
        Retain(Lookup(object.dc.font, Kind::kFont));
        Retain(Lookup(object.dc.brush, Kind::kBrush));
    }
    return dc;
}

void DeleteSurfaceDC(HDC dc) {
    Object* object = Lookup(dc, Kind::kDc);
    if (object == nullptr) return;
    Release(Lookup(object->dc.font, Kind::kFont));
    Release(Lookup(object->dc.brush, Kind::kBrush));
    Free(object);
}

int GdiHandleCount() {
    return TheTable().live;
}

DcText DcTextOf(HDC dc) {
    const gdi::DcState* state = LookupDc(dc);
    if (state == nullptr) return DcText{0, CLR_INVALID, CLR_INVALID};
    return DcText{state->bkMode, state->textColor, state->bkColor};
}

}  // namespace win32

// Only brushes and fonts are stocked; the other indices (pens, palettes,
// bitmap fonts) give null.
HGDIOBJ WINAPI GetStockObject(int i) {
    if (i < 0 || i >= kStockCount) return nullptr;
    HGDIOBJ stock = HandleOf(static_cast<size_t>(i), 0);
    return LookupAny(stock) != nullptr ? stock : nullptr;
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    Object object;
    object.kind = Kind::kBrush;
    object.brush.color = color;
    return static_cast<HBRUSH>(Allocate(object));
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
    if (win32::trace::Enter("SelectObject", {win32::trace::Arg(hdc), win32::trace::Arg(h)}))
        return nullptr;
    DcState* dc = LookupDc(hdc);
    Object* object = LookupAny(h);
    if (dc == nullptr || object == nullptr) return nullptr;
    HGDIOBJ previous;
    if (object->kind == Kind::kFont) {
        previous = dc->font;
        Release(Lookup(previous, Kind::kFont));
        dc->font = static_cast<HFONT>(h);
    } else if (object->kind == Kind::kBrush) {
        previous = dc->brush;
        Release(Lookup(previous, Kind::kBrush));
        dc->brush = static_cast<HBRUSH>(h);
    } else {
        return nullptr;
    }
    Retain(object);
    return previous;
}

// A font or brush still selected into a live device context is not
// deleted (FALSE): the context would otherwise draw with a dead handle.
BOOL WINAPI DeleteObject(HGDIOBJ ho) {
    if (win32::trace::Enter("DeleteObject", {win32::trace::Arg(ho)})) return FALSE;
    Object* object = LookupAny(ho);
    if (object == nullptr || object->kind == Kind::kDc) return FALSE;
    if (object->stock) return TRUE;
    if (object->selections > 0) return FALSE;
    Free(object);
    return TRUE;
}

int WINAPI SetBkMode(HDC hdc, int mode) {
    if (win32::trace::Enter("SetBkMode", {win32::trace::Arg(hdc), win32::trace::Arg(mode)}))
        return 0;
    DcState* dc = LookupDc(hdc);
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    const int previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
    if (win32::trace::Enter("SetTextColor", {win32::trace::Arg(hdc), win32::trace::Arg(color)}))
        return CLR_INVALID;
    DcState* dc = LookupDc(hdc);
    if (dc == nullptr) return CLR_INVALID;
    const COLORREF previous = dc->textColor;
    dc->textColor = color;
    return previous;
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
    DcState* dc = LookupDc(hdc);
    if (dc == nullptr) return CLR_INVALID;
    const COLORREF previous = dc->bkColor;
    dc->bkColor = color;
    return previous;
}
