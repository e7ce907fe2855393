// DefWindowProcA: what a window does with the messages its own procedure
// leaves to the system.
#include <algorithm>
#include <cstring>

#include "user_state.h"

namespace win32::user {
namespace {

// Paints the class background over the client area. A brush value of a
// system colour plus one (COLOR_WINDOW + 1 ...) paints that colour.
void EraseBackground(HWND hwnd, HDC dc, HBRUSH brush) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const uintptr_t value = Key(brush);
    if (value <= COLOR_INFOBK + 1) {
        HBRUSH solid = CreateSolidBrush(GetSysColor(static_cast<int>(value) - 1));
        FillRect(dc, &client, solid);
        DeleteObject(solid);
    } else {
        FillRect(dc, &client, brush);
    }
}

LRESULT SetText(Window& w, LPCSTR text) {
    w.text = text ? text : "";
    UpdateHostWindow(w);
    return TRUE;
}

}  // namespace
}  // namespace win32::user

using namespace win32::user;

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (w == nullptr) return 0;
    switch (msg) {
        case WM_NCCREATE: {
            auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
            return TRUE;
        }
        case WM_SETTEXT:
            return SetText(*w, reinterpret_cast<LPCSTR>(lParam));
        case WM_GETTEXT: {
            auto* buffer = reinterpret_cast<LPSTR>(lParam);
            if (buffer == nullptr || wParam == 0) return 0;
            size_t n = std::min(w->text.size(), static_cast<size_t>(wParam) - 1);
            std::memcpy(buffer, w->text.data(), n);
            buffer[n] = '\0';
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w->text.size());
        case WM_SETICON: {
            HICON icon = reinterpret_cast<HICON>(lParam);
            HICON old;
            if (wParam == ICON_BIG) {
                old = w->iconBig;
                w->iconBig = icon;
                if (old != icon) UpdateHostWindow(*w);
            } else {
                old = w->iconSmall;
                w->iconSmall = icon;
            }
            return reinterpret_cast<LRESULT>(old);
        }
        case WM_GETICON:
            return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? w->iconBig : w->iconSmall);
        case WM_SETCURSOR: {
            // A child first lets its parent choose; then the class cursor,
            // over the client area, if the class has one.
            if ((w->style & WS_CHILD) && w->parent &&
                SendMessageA(w->parent, WM_SETCURSOR, wParam, lParam))
                return TRUE;
            if ((w = Find(hwnd)) == nullptr) return FALSE;
            if (static_cast<SHORT>(LOWORD(lParam)) == HTCLIENT && w->cls && w->cls->cursor) {
                SetCursor(w->cls->cursor);
                return TRUE;
            }
            return FALSE;
        }
        case WM_ERASEBKGND:
            if (w->cls == nullptr || w->cls->background == nullptr || wParam == 0) return 0;
            EraseBackground(hwnd, reinterpret_cast<HDC>(wParam), w->cls->background);
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageA(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) SetFocus(hwnd);
            return 0;
        case WM_WINDOWPOSCHANGED: {
            auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
            if (pos == nullptr) return 0;
            if (!(pos->flags & SWP_NOMOVE)) {
                SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left, w->rect.top));
            }
            if (!(pos->flags & SWP_NOSIZE) && (w = Find(hwnd)) != nullptr) {
                const WPARAM kind = (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
                SendMessageA(hwnd, WM_SIZE, kind, MAKELPARAM(Width(w->rect), Height(w->rect)));
            }
            return 0;
        }
        case WM_NCHITTEST:
            return HTCLIENT;
        case WM_MOUSEACTIVATE:
            return MA_ACTIVATE;
        case WM_NCACTIVATE:
        case WM_QUERYENDSESSION:
            return TRUE;
        default:
            return 0;
    }
}
