// Windows: creation and destruction with their messages, the window tree,
// visibility and the host window of a top-level window, and the values
// GetWindowLong and SetWindowLongPtr read and change.
#include <algorithm>

#include "user_state.h"
#include "win32/host_types.h"

namespace win32::user {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

std::vector<HWND>& SiblingsOf(Window& w) {
    if (w.parent) {
        if (Window* p = Find(w.parent)) return p->children;
    }
    return S().topLevel;
}

void Unlink(Window& w) {
    auto& siblings = SiblingsOf(w);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w.handle), siblings.end());
}

bool IsTopLevel(const Window& w) {
    return (w.style & WS_CHILD) == 0;
}

// Takes the window out of the tables once its last message was sent.
void Free(HWND hwnd) {
    Window* w = Find(hwnd);
    if (w == nullptr) return;
    State& s = S();
    PurgeQueue(hwnd);
    ReleaseWindowDcs(hwnd);
    if (IsTopLevel(*w) && w->menu) FreeMenu(w->menu);
    Unlink(*w);
    if (w->cls) --w->cls->windows;
    if (s.active == hwnd) s.active = nullptr;
    if (s.focus == hwnd) s.focus = nullptr;
    s.windows.erase(Key(hwnd));
}

// Mirrors the style's WS_VISIBLE on the host for a top-level window.
void SyncHost(Window& w) {
    if (!IsTopLevel(w)) return;
    if ((w.style & WS_VISIBLE) && !w.hostShown) {
        w.hostShown = true;
        UpdateHostWindow(w);
    }
}

}  // namespace

Window* Find(HWND hwnd) {
    auto& windows = S().windows;
    auto it = windows.find(Key(hwnd));
    return it == windows.end() ? nullptr : it->second.get();
}

LONG Width(const RECT& r) {
    return r.right - r.left;
}
LONG Height(const RECT& r) {
    return r.bottom - r.top;
}

const host::Icon* HostIconOf(const Window& window) {
    HICON icon = window.iconBig ? window.iconBig : (window.cls ? window.cls->icon : nullptr);
    IconObject* object = FindIcon(icon);
    if (object == nullptr || object->picture.argb.empty()) return nullptr;
    return &object->picture;
}

void UpdateHostWindow(Window& window) {
    if (!window.hostShown) return;
    host::Current().ShowWindow(win32::HostWindow(window.handle), window.text, HostIconOf(window));
}

void InvalidateTree(HWND hwnd) {
    Window* w = Find(hwnd);
    if (w == nullptr) return;
    w->invalid = true;
    w->update = RECT{0, 0, Width(w->rect), Height(w->rect)};
    w->erase = true;
    for (HWND child : std::vector<HWND>(w->children)) {
        Window* c = Find(child);
        if (c && (c->style & WS_VISIBLE)) InvalidateTree(child);
    }
}

}  // namespace win32::user

using namespace win32::user;

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param) {
    WindowClass* cls = FindClass(className);
    if (cls == nullptr) return nullptr;
    const bool child = (style & WS_CHILD) != 0;
    if (child && Find(parent) == nullptr) return nullptr;
    if (!child && parent != nullptr && Find(parent) == nullptr) return nullptr;

    // Default places: a top-level window takes the whole emulated screen.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : kScreenWidth;
        height = child ? 0 : kScreenHeight;
    }
    width = std::max(width, 0);
    height = std::max(height, 0);

    auto window = std::make_unique<Window>();
    HWND hwnd = NewHandle<HWND>();
    Window& w = *window;
    w.handle = hwnd;
    w.cls = cls;
    w.proc = cls->proc;
    w.style = style & ~WS_VISIBLE;  // set by ShowWindow below
    w.exStyle = exStyle;
    w.instance = instance;
    w.rect = RECT{x, y, x + width, y + height};
    w.extra.assign(static_cast<size_t>(cls->wndExtra), 0);
    if (child) {
        w.parent = parent;
        w.id = reinterpret_cast<UINT_PTR>(menu);
    } else {
        w.owner = parent;
        w.menu = menu;
        if (w.menu == nullptr && cls->menuName != nullptr)
            w.menu = LoadMenuA(cls->instance, cls->menuName);
    }
    ++cls->windows;
    S().windows.emplace(Key(hwnd), std::move(window));
    auto& siblings = child ? Find(parent)->children : S().topLevel;
    siblings.insert(siblings.begin(), hwnd);

    CREATESTRUCTA cs{
        param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        // Refused before it existed as far as its procedure knows: only the
        // last message goes out.
        if (Window* gone = Find(hwnd); gone && !gone->destroying) {
            gone->destroying = true;
            SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
            Free(hwnd);
        }
        return nullptr;
    }
    if (Find(hwnd) == nullptr) return nullptr;
    if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    Window* made = Find(hwnd);
    if (made == nullptr) return nullptr;
    const RECT r = made->rect;
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(Width(r), Height(r)));
    SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(r.left, r.top));
    if ((style & WS_VISIBLE) && Find(hwnd)) ShowWindow(hwnd, SW_SHOW);
    return Find(hwnd) ? hwnd : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
    Window* w = Find(hwnd);
    if (w == nullptr || w->destroying) return FALSE;
    w->destroying = true;
    if (w->hostShown) {
        w->hostShown = false;
        host::Current().DestroyWindow(win32::HostWindow(hwnd));
    }
    w->style &= ~WS_VISIBLE;
    State& s = S();
    if (s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus))) s.focus = nullptr;

    // WM_DESTROY goes to the window first, then to its children as they are
    // destroyed; WM_NCDESTROY comes last, when they are all gone.
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    std::vector<HWND> owned;
    for (HWND top : s.topLevel) {
        Window* t = Find(top);
        if (t && t->owner == hwnd) owned.push_back(top);
    }
    for (HWND o : owned) DestroyWindow(o);
    if (Window* self = Find(hwnd)) {
        for (HWND child : std::vector<HWND>(self->children)) DestroyWindow(child);
    }
    SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
    Free(hwnd);
    return TRUE;
}

BOOL WINAPI IsChild(HWND parent, HWND hwnd) {
    Window* w = Find(hwnd);
    while (w && w->parent) {
        if (w->parent == parent) return TRUE;
        w = Find(w->parent);
    }
    return FALSE;
}

BOOL WINAPI ShowWindow(HWND hwnd, int cmd) {
    Window* w = Find(hwnd);
    if (w == nullptr) return FALSE;
    const BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    if (cmd == SW_HIDE) {
        if (!wasVisible) return FALSE;
        SendMessageA(hwnd, WM_SHOWWINDOW, FALSE, 0);
        if ((w = Find(hwnd)) == nullptr) return wasVisible;
        // The host has no hidden state for a window: it keeps showing it
        // until the window is destroyed.
        w->style &= ~WS_VISIBLE;
        State& s = S();
        if (s.active == hwnd) s.active = nullptr;
        if (s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus))) s.focus = nullptr;
        return wasVisible;
    }

    if (!wasVisible) {
        SendMessageA(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if ((w = Find(hwnd)) == nullptr) return wasVisible;
        w->style |= WS_VISIBLE;
        InvalidateTree(hwnd);
    }
    switch (cmd) {
        case SW_SHOWMAXIMIZED:
            w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
            if (IsTopLevel(*w)) {
                SetWindowPos(hwnd, nullptr, 0, 0, kScreenWidth, kScreenHeight,
                             SWP_NOZORDER | SWP_NOACTIVATE);
            }
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
            w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
            w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
            break;
        default:
            break;
    }
    if ((w = Find(hwnd)) == nullptr) return wasVisible;
    SyncHost(*w);
    const bool activates = cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE &&
                           cmd != SW_SHOWMINNOACTIVE && cmd != SW_MINIMIZE;
    if (IsTopLevel(*w) && activates) SetActiveWindow(hwnd);
    return wasVisible;
}

BOOL WINAPI IsWindowVisible(HWND hwnd) {
    Window* w = Find(hwnd);
    if (w == nullptr) return FALSE;
    for (; w; w = w->parent ? Find(w->parent) : nullptr) {
        if ((w->style & WS_VISIBLE) == 0) return FALSE;
    }
    return TRUE;
}

HWND WINAPI GetParent(HWND hwnd) {
    Window* w = Find(hwnd);
    if (w == nullptr) return nullptr;
    if (w->style & WS_CHILD) return w->parent;
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND WINAPI GetWindow(HWND hwnd, UINT cmd) {
    Window* w = Find(hwnd);
    if (w == nullptr) return nullptr;
    if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (cmd == GW_OWNER) return IsTopLevel(*w) ? w->owner : nullptr;
    auto& siblings = SiblingsOf(*w);
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    switch (cmd) {
        case GW_HWNDFIRST:
            return siblings.front();
        case GW_HWNDLAST:
            return siblings.back();
        case GW_HWNDNEXT:
            return (it + 1) == siblings.end() ? nullptr : *(it + 1);
        case GW_HWNDPREV:
            return it == siblings.begin() ? nullptr : *(it - 1);
        default:
            return nullptr;
    }
}

int WINAPI GetDlgCtrlID(HWND hwnd) {
    Window* w = Find(hwnd);
    return w && (w->style & WS_CHILD) ? static_cast<int>(w->id) : 0;
}

namespace {

LONG_PTR WindowValue(const Window& w, int index, bool wide) {
    switch (index) {
        case GWL_STYLE:
            return static_cast<LONG>(w.style);
        case GWL_EXSTYLE:
            return static_cast<LONG>(w.exStyle);
        case GWL_ID:
            return static_cast<LONG_PTR>(w.id);
        case GWLP_USERDATA:
            return wide ? w.userData : static_cast<LONG>(w.userData);
        case GWLP_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(w.instance);
        case GWLP_HWNDPARENT:
            return reinterpret_cast<LONG_PTR>(w.parent ? w.parent : w.owner);
        case GWLP_WNDPROC:
            return wide ? reinterpret_cast<LONG_PTR>(w.proc) : 0;
        default:
            if (wide) return ReadExtra<LONG_PTR>(w.extra, index);
            return ReadExtra<LONG>(w.extra, index);
    }
}

LONG_PTR SetWindowValue(Window& w, int index, LONG_PTR value, bool wide) {
    LONG_PTR old = WindowValue(w, index, wide);
    switch (index) {
        case GWL_STYLE:
            w.style = static_cast<DWORD>(value);
            break;
        case GWL_EXSTYLE:
            w.exStyle = static_cast<DWORD>(value);
            break;
        case GWL_ID:
            w.id = static_cast<UINT_PTR>(value);
            break;
        case GWLP_USERDATA:
            w.userData = value;
            break;
        case GWLP_HINSTANCE:
            w.instance = reinterpret_cast<HINSTANCE>(value);
            break;
        case GWLP_WNDPROC:
            // A procedure does not fit a LONG; only the pointer-wide call sets it.
            if (!wide || value == 0) return 0;
            w.proc = reinterpret_cast<WNDPROC>(value);
            break;
        case GWLP_HWNDPARENT:
            if (IsTopLevel(w)) w.owner = reinterpret_cast<HWND>(value);
            break;
        default:
            if (wide)
                WriteExtra<LONG_PTR>(w.extra, index, value);
            else
                WriteExtra<LONG>(w.extra, index, static_cast<LONG>(value));
    }
    return old;
}

}  // namespace

LONG WINAPI GetWindowLongA(HWND hwnd, int index) {
    Window* w = Find(hwnd);
    return w ? static_cast<LONG>(WindowValue(*w, index, false)) : 0;
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    Window* w = Find(hwnd);
    return w ? SetWindowValue(*w, index, value, true) : 0;
}

BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text) {
    if (Find(hwnd) == nullptr) return FALSE;
    return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int WINAPI GetWindowTextA(HWND hwnd, LPSTR buffer, int max) {
    if (buffer == nullptr || max <= 0) return 0;
    buffer[0] = '\0';
    if (Find(hwnd) == nullptr) return 0;
    return static_cast<int>(
        SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buffer)));
}

int WINAPI GetWindowTextLengthA(HWND hwnd) {
    if (Find(hwnd) == nullptr) return 0;
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
    Window* w = Find(hwnd);
    if (w == nullptr || rect == nullptr) return FALSE;
    *rect = RECT{0, 0, Width(w->rect), Height(w->rect)};
    return TRUE;
}

BOOL WINAPI SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    Window* w = Find(hwnd);
    if (w == nullptr) return FALSE;
    const RECT old = w->rect;
    if (flags & SWP_NOMOVE) {
        x = old.left;
        y = old.top;
    }
    if (flags & SWP_NOSIZE) {
        cx = Width(old);
        cy = Height(old);
    }
    WINDOWPOS pos{hwnd, after, x, y, std::max(cx, 0), std::max(cy, 0), flags};
    SendMessageA(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if ((w = Find(hwnd)) == nullptr) return FALSE;

    w->rect = RECT{pos.x, pos.y, pos.x + std::max(pos.cx, 0), pos.y + std::max(pos.cy, 0)};
    if (pos.x == old.left && pos.y == old.top) pos.flags |= SWP_NOMOVE;
    if (Width(w->rect) == Width(old) && Height(w->rect) == Height(old)) {
        pos.flags |= SWP_NOSIZE;
    } else if (!(pos.flags & SWP_NOREDRAW) && (w->style & WS_VISIBLE)) {
        InvalidateTree(hwnd);
    }
    if (!(pos.flags & SWP_NOZORDER)) {
        auto& siblings = SiblingsOf(*w);
        siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
        auto at = siblings.begin();
        if (pos.hwndInsertAfter == HWND_BOTTOM) {
            at = siblings.end();
        } else if (pos.hwndInsertAfter != HWND_TOP && pos.hwndInsertAfter != HWND_TOPMOST &&
                   pos.hwndInsertAfter != HWND_NOTOPMOST) {
            auto it = std::find(siblings.begin(), siblings.end(), pos.hwndInsertAfter);
            if (it != siblings.end()) at = it + 1;
        }
        siblings.insert(at, hwnd);
    }
    if ((pos.flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE)) {
        w->style |= WS_VISIBLE;
        InvalidateTree(hwnd);
        SyncHost(*w);
    } else if ((pos.flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE)) {
        w->style &= ~WS_VISIBLE;
    }
    SendMessageA(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

HWND WINAPI SetActiveWindow(HWND hwnd) {
    Window* w = Find(hwnd);
    if (hwnd && (w == nullptr || !IsTopLevel(*w))) return nullptr;
    State& s = S();
    HWND old = s.active;
    if (old == hwnd) return old;
    s.active = hwnd;
    if (old && Find(old))
        SendMessageA(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
    if (hwnd && Find(hwnd))
        SendMessageA(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    return old;
}

HWND WINAPI SetFocus(HWND hwnd) {
    if (hwnd && Find(hwnd) == nullptr) return nullptr;
    State& s = S();
    HWND old = s.focus;
    if (old == hwnd) return old;
    s.focus = hwnd;
    if (old && Find(old)) SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd && Find(hwnd) && s.focus == hwnd)
        SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}
