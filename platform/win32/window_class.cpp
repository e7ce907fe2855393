// Window classes: registration, lookup, and the class values that
// Get/SetClassLong read and change for every window of a class at once.
#include <cstring>

#include "user_state.h"

namespace win32::user {
namespace {

// Compares class names without regard to ASCII case, so "EDIT" matches "Edit"; bytes outside A-Z
// must match exactly. The length check comes first, which lets the loop index both strings by the
// size of `a`.
bool SameName(const std::string& a, LPCSTR b) {
    if (std::strlen(b) != a.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Both registration calls end here. A result of 0 means nothing was stored: the name must be a
// non-empty string rather than an integer atom, a procedure must be given, and neither extra size
// may be negative. A name that differs from a registered one only in case counts as a duplicate,
// because FindClass does the comparing.
ATOM Register(const WNDCLASSEXA& wc) {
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
    cls->iconSmall = wc.hIconSm;
    cls->cursor = wc.hCursor;
    cls->background = wc.hbrBackground;
    // A menu name is either a string or a small integer carried in the pointer. The string is
    // copied, so the caller's buffer need not outlive the call; the integer is kept as it came.
    if (wc.lpszMenuName != nullptr && !IS_INTRESOURCE(wc.lpszMenuName)) {
        cls->menuNameText = wc.lpszMenuName;
        cls->menuName = nullptr;  // set below, once the string has its final home
    } else {
        cls->menuName = wc.lpszMenuName;
    }
    // Extra bytes start out as zero. Negative sizes were refused above, so the cast to size_t
    // cannot turn one into a huge allocation.
    cls->extra.assign(static_cast<size_t>(wc.cbClsExtra), 0);
    // The container holds pointers, so a WindowClass keeps its address while others are added. The
    // raw pointers that windows hold, and menuName below, rely on that. An empty menu string
    // leaves menuName null.
    WindowClass* stored = S().classes.emplace_back(std::move(cls)).get();
    if (!stored->menuNameText.empty()) stored->menuName = stored->menuNameText.c_str();
    return stored->atom;
}

WindowClass* ClassOf(HWND hwnd) {
    Window* w = Find(hwnd);
    return w ? w->cls : nullptr;
}

// Reads a T from the extra bytes at a byte offset, or gives zero when it would not fit whole. With
// 8 extra bytes a DWORD at 4 fits (4 + 4 <= 8) and one at 5 does not. memcpy is used because the
// offset need not be aligned for T.
template <typename T>
T ReadExtra(const std::vector<BYTE>& extra, int index) {
    T value{};
    if (index >= 0 && static_cast<size_t>(index) + sizeof(T) <= extra.size())
        std::memcpy(&value, extra.data() + index, sizeof(T));
    return value;
}

// Returns the previous value, under the same bounds as ReadExtra. A write that does not fit
// changes nothing and returns 0, which looks the same as an old value of 0.
template <typename T>
T WriteExtra(std::vector<BYTE>& extra, int index, T value) {
    T old = ReadExtra<T>(extra, index);
    if (index >= 0 && static_cast<size_t>(index) + sizeof(T) <= extra.size())
        std::memcpy(extra.data() + index, &value, sizeof(T));
    return old;
}

// The class value at `index`; `wide` allows the values that only fit a pointer.
ULONG_PTR ClassValue(const WindowClass& c, int index, bool wide) {
    // The named GCL_ indexes are negative, so they cannot clash with offsets into the extra bytes,
    // which start at 0. An unknown negative index falls to the default case and reads as 0.
    switch (index) {
        case GCL_HBRBACKGROUND:
            return Key(c.background);
        case GCL_HCURSOR:
            return Key(c.cursor);
        case GCL_HICON:
            return Key(c.icon);
        case GCL_HICONSM:
            return Key(c.iconSmall);
        case GCL_HMODULE:
            return Key(c.instance);
        case GCL_STYLE:
            return c.style;
        case GCL_CBWNDEXTRA:
            return static_cast<ULONG_PTR>(c.wndExtra);
        case GCL_CBCLSEXTRA:
            return static_cast<ULONG_PTR>(c.clsExtra);
        case GCL_WNDPROC:
            // A code address may not fit in 32 bits, so a narrow query gets 0 rather than a
            // truncated pointer. The menu name follows the same rule, except that an integer one
            // fits and is passed through.
            return wide ? reinterpret_cast<ULONG_PTR>(c.proc) : 0;
        case GCL_MENUNAME:
            return (wide || IS_INTRESOURCE(c.menuName)) ? reinterpret_cast<ULONG_PTR>(c.menuName)
                                                        : 0;
        default:
            if (wide) return ReadExtra<ULONG_PTR>(c.extra, index);
            return ReadExtra<DWORD>(c.extra, index);
    }
}

// The windows of `cls` the host shows may now have another icon.
void RefreshHostIcons(const WindowClass* cls) {
    // A window with its own big icon does not depend on the class icon, so it is skipped.
    for (auto& [key, w] : S().windows)
        if (w->cls == cls && w->hostShown && w->iconBig == nullptr) UpdateHostWindow(*w);
}

ULONG_PTR SetClassValue(WindowClass& c, int index, ULONG_PTR value, bool wide) {
    // Read before the switch, since the cases below overwrite the value that has to be returned.
    ULONG_PTR old = ClassValue(c, index, wide);
    switch (index) {
        case GCL_HBRBACKGROUND:
            c.background = reinterpret_cast<HBRUSH>(value);
            break;
        case GCL_HCURSOR:
            c.cursor = reinterpret_cast<HCURSOR>(value);
            break;
        case GCL_HICON:
            // Stored before the refresh, which runs at once over the windows of this class.
            c.icon = reinterpret_cast<HICON>(value);
            RefreshHostIcons(&c);
            break;
        case GCL_HICONSM:
            c.iconSmall = reinterpret_cast<HICON>(value);
            break;
        case GCL_HMODULE:
            c.instance = reinterpret_cast<HINSTANCE>(value);
            break;
        case GCL_STYLE:
            c.style = static_cast<UINT>(value);
            break;
        case GCL_WNDPROC:
            // A null procedure is refused here just as Register refuses one, and a narrow call
            // cannot carry a whole address.
            if (!wide || value == 0) return 0;
            c.proc = reinterpret_cast<WNDPROC>(value);
            break;
        case GCL_CBWNDEXTRA:
        case GCL_CBCLSEXTRA:
        case GCL_MENUNAME:
            return 0;  // fixed at registration here
        default:
            if (wide) return WriteExtra<ULONG_PTR>(c.extra, index, value);
            return WriteExtra<DWORD>(c.extra, index, static_cast<DWORD>(value));
    }
    return old;
}

}  // namespace

// Takes a name or an atom packed into the pointer, the form that IS_INTRESOURCE recognises. The
// result still belongs to the class list and is valid until UnregisterClassA removes it.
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
    if (wc == nullptr) return 0;
    // WNDCLASSA has no size field and no small icon, so both are supplied here. The values are
    // positional and must stay in WNDCLASSEXA's field order.
    WNDCLASSEXA ex{sizeof(WNDCLASSEXA), wc->style,        wc->lpfnWndProc,   wc->cbClsExtra,
                   wc->cbWndExtra,      wc->hInstance,    wc->hIcon,         wc->hCursor,
                   wc->hbrBackground,   wc->lpszMenuName, wc->lpszClassName, nullptr};
    return Register(ex);
}

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc) {
    if (wc == nullptr || wc->cbSize != sizeof(WNDCLASSEXA)) return 0;
    return Register(*wc);
}

BOOL WINAPI UnregisterClassA(LPCSTR name, HINSTANCE) {
    WindowClass* cls = FindClass(name);
    // Windows point straight at their class, so it may only be freed once its window count is back
    // to zero.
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

// Both strings handed back point into the class's own storage, so they last only as long as the
// class stays registered.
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

int WINAPI GetClassNameA(HWND hwnd, LPSTR buffer, int max) {
    WindowClass* cls = ClassOf(hwnd);
    if (cls == nullptr || buffer == nullptr || max <= 0) return 0;
    // `max` includes the terminator: "Button" with max 4 copies "But" and returns 3.
    size_t n = std::min(cls->name.size(), static_cast<size_t>(max - 1));
    std::memcpy(buffer, cls->name.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

DWORD WINAPI GetClassLongA(HWND hwnd, int index) {
    WindowClass* cls = ClassOf(hwnd);
    return cls ? static_cast<DWORD>(ClassValue(*cls, index, false)) : 0;
}

DWORD WINAPI SetClassLongA(HWND hwnd, int index, LONG value) {
    WindowClass* cls = ClassOf(hwnd);
    DWORD old = 0;
    // Handles are small numbers, so a LONG carries any of them; zero-extend
    // so a handle value never turns negative on the way back.
    if (cls) old = static_cast<DWORD>(SetClassValue(*cls, index, static_cast<DWORD>(value), false));
    // The call is logged even when the window is unknown; the old value is then 0.
    S().classLongLog.push_back({hwnd, index, value, old});
    return old;
}

ULONG_PTR WINAPI GetClassLongPtrA(HWND hwnd, int index) {
    WindowClass* cls = ClassOf(hwnd);
    return cls ? ClassValue(*cls, index, true) : 0;
}

// Works at full pointer width, so this is the call that can replace the class procedure. Unlike
// SetClassLongA, it adds nothing to classLongLog.
ULONG_PTR WINAPI SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    WindowClass* cls = ClassOf(hwnd);
    return cls ? SetClassValue(*cls, index, static_cast<ULONG_PTR>(value), true) : 0;
}
