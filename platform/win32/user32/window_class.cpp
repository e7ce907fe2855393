// Window classes: registration, lookup, and the class values that
// SetClassLongA changes for every window of a class at once.
#include <cstring>

#include "user_state.h"

namespace win32::user {
namespace {

bool SameName(const std::string& a, LPCSTR b) {
    if (std::strlen(b) != a.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

ATOM Register(const WNDCLASSA& wc) {
    if (wc.lpszClassName == nullptr || wc.lpfnWndProc == nullptr) return 0;
    if (!IS_INTRESOURCE(wc.lpszClassName) && wc.lpszClassName[0] == '\0') return 0;
    if (IS_INTRESOURCE(wc.lpszClassName) || FindClass(wc.lpszClassName) != nullptr) return 0;
    if (wc.cbClsExtra < 0 || wc.cbWndExtra < 0) return 0;
    auto cls = std::make_unique<WindowClass>();
    cls->name = wc.lpszClassName;
    // Class atoms live in 0xC000-0xFFFF, as registered strings do on Windows.
    if (S().nextAtom < 0xC000) S().nextAtom = 0xC000;
    cls->atom = S().nextAtom++;
    cls->style = wc.style;
    cls->proc = wc.lpfnWndProc;
    cls->clsExtra = wc.cbClsExtra;
    cls->wndExtra = wc.cbWndExtra;
    cls->instance = wc.hInstance;
    cls->icon = wc.hIcon;
    cls->cursor = wc.hCursor;
    cls->background = wc.hbrBackground;
    if (wc.lpszMenuName != nullptr && !IS_INTRESOURCE(wc.lpszMenuName)) {
        cls->menuNameText = wc.lpszMenuName;
        cls->menuName = nullptr;  // set below, once the string has its final home
    } else {
        cls->menuName = wc.lpszMenuName;
    }
    cls->extra.assign(static_cast<size_t>(wc.cbClsExtra), 0);
    WindowClass* stored = S().classes.emplace_back(std::move(cls)).get();
    if (!stored->menuNameText.empty()) stored->menuName = stored->menuNameText.c_str();
    return stored->atom;
}

WindowClass* ClassOf(HWND hwnd) {
    Window* w = Find(hwnd);
    return w ? w->cls : nullptr;
}

// The class value at `index`, as a LONG holds it.
DWORD ClassValue(const WindowClass& c, int index) {
    switch (index) {
        case GCL_HBRBACKGROUND:
            return static_cast<DWORD>(Key(c.background));
        case GCL_HCURSOR:
            return static_cast<DWORD>(Key(c.cursor));
        case GCL_HICON:
            return static_cast<DWORD>(Key(c.icon));
        case GCL_HMODULE:
            return static_cast<DWORD>(Key(c.instance));
        case GCL_STYLE:
            return c.style;
        case GCL_CBWNDEXTRA:
            return static_cast<DWORD>(c.wndExtra);
        case GCL_CBCLSEXTRA:
            return static_cast<DWORD>(c.clsExtra);
        case GCL_MENUNAME:
            return IS_INTRESOURCE(c.menuName) ? static_cast<DWORD>(Key(c.menuName)) : 0;
        default:  // GCL_WNDPROC among them: a procedure does not fit
            return ReadExtra<DWORD>(c.extra, index);
    }
}

// The windows of `cls` the host shows may now have another icon.
void RefreshHostIcons(const WindowClass* cls) {
    for (auto& [key, w] : S().windows)
        if (w->cls == cls && w->hostShown && w->iconBig == nullptr) UpdateHostWindow(*w);
}

DWORD SetClassValue(WindowClass& c, int index, DWORD value) {
    DWORD old = ClassValue(c, index);
    switch (index) {
        case GCL_HBRBACKGROUND:
            c.background = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(value));
            break;
        case GCL_HCURSOR:
            c.cursor = reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(value));
            break;
        case GCL_HICON:
            c.icon = reinterpret_cast<HICON>(static_cast<uintptr_t>(value));
            RefreshHostIcons(&c);
            break;
        case GCL_HMODULE:
            c.instance = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(value));
            break;
        case GCL_STYLE:
            c.style = static_cast<UINT>(value);
            break;
        case GCL_WNDPROC:  // a procedure does not fit a LONG
        case GCL_CBWNDEXTRA:
        case GCL_CBCLSEXTRA:
        case GCL_MENUNAME:
            return 0;  // fixed at registration here
        default:
            return WriteExtra<DWORD>(c.extra, index, value);
    }
    return old;
}

}  // namespace

WindowClass* FindClass(LPCSTR name) {
    if (name == nullptr) return nullptr;
    for (auto& c : S().classes) {
        if (IS_INTRESOURCE(name) ? c->atom == Key(name) : SameName(c->name, name)) return c.get();
    }
    return nullptr;
}

}  // namespace win32::user

using namespace win32::user;

ATOM WINAPI RegisterClassA(const WNDCLASSA* wc) {
    return wc ? Register(*wc) : 0;
}

BOOL WINAPI UnregisterClassA(LPCSTR name, HINSTANCE) {
    WindowClass* cls = FindClass(name);
    if (cls == nullptr || cls->windows > 0) return FALSE;
    auto& classes = S().classes;
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        if (it->get() == cls) {
            classes.erase(it);
            break;
        }
    }
    return TRUE;
}

BOOL WINAPI GetClassInfoA(HINSTANCE, LPCSTR name, LPWNDCLASSA wc) {
    WindowClass* cls = FindClass(name);
    if (cls == nullptr || wc == nullptr) return FALSE;
    wc->style = cls->style;
    wc->lpfnWndProc = cls->proc;
    wc->cbClsExtra = cls->clsExtra;
    wc->cbWndExtra = cls->wndExtra;
    wc->hInstance = cls->instance;
    wc->hIcon = cls->icon;
    wc->hCursor = cls->cursor;
    wc->hbrBackground = cls->background;
    wc->lpszMenuName = cls->menuName;
    wc->lpszClassName = cls->name.c_str();
    return TRUE;
}

DWORD WINAPI SetClassLongA(HWND hwnd, int index, LONG value) {
    WindowClass* cls = ClassOf(hwnd);
    DWORD old = 0;
    // Handles are small numbers, so a LONG carries any of them; zero-extend
    // so a handle value never turns negative on the way back.
    if (cls) old = SetClassValue(*cls, index, static_cast<DWORD>(value));
    S().classLongLog.push_back({hwnd, index, value, old});
    return old;
}
