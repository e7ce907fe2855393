// Update regions, WM_PAINT's BeginPaint/EndPaint, and window device
// contexts over each window's unshown backing buffer.
#include <algorithm>
#include <cstring>

#include "win32/surface_dc.h"
#include "user_state.h"

namespace win32::user {
namespace {

RECT Clip(const RECT& r, LONG width, LONG height) {
    return RECT{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, width),
                std::min<LONG>(r.bottom, height)};
}

bool Empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

void Invalidate(Window& w, const RECT* rect, BOOL erase) {
    const LONG width = Width(w.rect), height = Height(w.rect);
    RECT r = rect ? Clip(*rect, width, height) : RECT{0, 0, width, height};
    if (Empty(r)) return;
    if (w.invalid) {
        UnionRect(&w.update, &w.update, &r);
    } else {
        w.update = r;
        w.invalid = true;
    }
    if (erase) w.erase = true;
}

// The window's backing buffer at its current client size. A 0 x 0 window
// still gets one pixel, so it always has a device context to give.
std::shared_ptr<Backing> BackingOf(Window& w) {
    const int width = std::max<LONG>(Width(w.rect), 1);
    const int height = std::max<LONG>(Height(w.rect), 1);
    if (!w.backing || w.backing->width != width || w.backing->height != height) {
        auto fresh = std::make_shared<Backing>();
        fresh->width = width;
        fresh->height = height;
        fresh->bits.assign(static_cast<size_t>(width) * height, 0);
        if (w.backing) {  // what was drawn stays where it still fits
            const int rows = std::min(height, w.backing->height);
            const int cols = std::min(width, w.backing->width);
            for (int y = 0; y < rows; ++y)
                std::memcpy(&fresh->bits[static_cast<size_t>(y) * width],
                            &w.backing->bits[static_cast<size_t>(y) * w.backing->width], cols);
        }
        w.backing = fresh;
    }
    return w.backing;
}

HDC MakeDc(HWND hwnd, std::shared_ptr<Backing> backing) {
    SurfaceBits bits;
    bits.bits = backing->bits.data();
    bits.width = backing->width;
    bits.height = backing->height;
    bits.pitch = backing->width;
    HDC dc = CreateSurfaceDC(bits);
    if (dc) S().dcs[Key(dc)] = DcRecord{hwnd, std::move(backing)};
    return dc;
}

}  // namespace
}  // namespace win32::user

using namespace win32::user;

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (hwnd == nullptr) {  // every window
        for (auto& [key, w] : S().windows) Invalidate(*w, nullptr, erase);
        return TRUE;
    }
    Window* w = Find(hwnd);
    if (w == nullptr) return FALSE;
    Invalidate(*w, rect, erase);
    return TRUE;
}

BOOL WINAPI UpdateWindow(HWND hwnd) {
    Window* w = Find(hwnd);
    if (w == nullptr) return FALSE;
    if (IsWindowVisible(hwnd) && w->invalid) SendMessageA(hwnd, WM_PAINT, 0, 0);
    if ((w = Find(hwnd)) == nullptr) return TRUE;
    for (HWND child : std::vector<HWND>(w->children)) UpdateWindow(child);
    return TRUE;
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    Window* w = Find(hwnd);
    if (w == nullptr || ps == nullptr) return nullptr;
    std::memset(ps, 0, sizeof(*ps));
    ps->rcPaint = w->invalid ? w->update : RECT{};
    const bool erase = w->erase;
    w->invalid = false;
    w->erase = false;
    w->update = RECT{};
    ps->hdc = MakeDc(hwnd, BackingOf(*w));
    if (erase && ps->hdc) {
        // fErase tells the painter the background is still to be done.
        const LRESULT erased =
            SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps->hdc), 0);
        ps->fErase = erased ? FALSE : TRUE;
    }
    return ps->hdc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (ps == nullptr) return FALSE;
    ReleaseDC(hwnd, ps->hdc);
    return TRUE;
}

HDC WINAPI GetDC(HWND hwnd) {
    if (hwnd == nullptr) {
        // The screen belongs to DirectDraw; a screen DC draws into a buffer
        // of the emulated screen's size that nobody shows.
        auto& desktop = S().desktop;
        if (!desktop) {
            desktop = std::make_shared<Backing>();
            desktop->width = GetSystemMetrics(SM_CXSCREEN);
            desktop->height = GetSystemMetrics(SM_CYSCREEN);
            desktop->bits.assign(static_cast<size_t>(desktop->width) * desktop->height, 0);
        }
        return MakeDc(nullptr, desktop);
    }
    Window* w = Find(hwnd);
    if (w == nullptr) return nullptr;
    return MakeDc(hwnd, BackingOf(*w));
}

int WINAPI ReleaseDC(HWND, HDC dc) {
    auto& dcs = S().dcs;
    auto it = dcs.find(Key(dc));
    if (it == dcs.end()) return 0;
    win32::DeleteSurfaceDC(dc);
    dcs.erase(it);
    return 1;
}
