// USER32's state: the tables of window classes, windows, menus, icons and
// accelerator tables, the message queue and the pointer. One thread uses
// it (the program has one), so there are no locks.
#pragma once

#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/host.h"
#include "win32/user_debug.h"
#include "windows.h"

namespace win32::user {

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int clsExtra = 0;
    int wndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    LPCSTR menuName = nullptr;  // an integer resource, or points into menuNameText
    std::string menuNameText;
    std::vector<BYTE> extra;
    int windows = 0;  // live windows of the class; it cannot go while any is left
};

// The pixels a window's device contexts draw into: client size, one byte a
// pixel, shown nowhere. Shared with the contexts handed out, so a resize
// while one is out leaves it drawing into the old buffer safely.
struct Backing {
    int width = 0;
    int height = 0;
    std::vector<BYTE> bits;
};

struct Window {
    HWND handle = nullptr;
    WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;       // WS_CHILD windows only
    HWND owner = nullptr;        // top-level windows only
    std::vector<HWND> children;  // topmost first
    UINT_PTR id = 0;             // child windows: the control id
    HMENU menu = nullptr;        // top-level windows: the menu bar
    HINSTANCE instance = nullptr;
    std::string text;
    RECT rect{};  // in the parent's client coordinates (the screen's for top-level)
    LONG_PTR userData = 0;
    std::vector<BYTE> extra;
    bool invalid = false;  // has an update region (kept as its bounding rect)
    RECT update{};
    bool erase = false;  // WM_ERASEBKGND due at the next BeginPaint
    HICON iconBig = nullptr;
    HICON iconSmall = nullptr;
    bool hostShown = false;  // the host has a window for it
    bool destroying = false;
    std::shared_ptr<Backing> backing;
};

struct MenuItem {
    UINT flags = 0;  // MF_* without MF_END
    UINT id = 0;
    std::string text;  // UTF-8
    HMENU popup = nullptr;
};

struct Menu {
    std::vector<MenuItem> items;
};

// An icon from the module's resources; the picture is what the host is given.
struct IconObject {
    host::Icon picture;
};

struct AccelTable {
    std::vector<ACCEL> entries;
};

struct DcRecord {
    HWND hwnd = nullptr;
    std::shared_ptr<Backing> backing;
};

struct State {
    // Handles of every kind come from one counter, so no handle of one kind
    // ever names an object of another, and none is reused within a run.
    uintptr_t nextHandle = 0x10000;
    ATOM nextAtom = 0xC000;

    std::vector<std::unique_ptr<WindowClass>> classes;
    std::map<uintptr_t, std::unique_ptr<Window>> windows;
    std::vector<HWND> topLevel;  // topmost first
    std::map<uintptr_t, std::unique_ptr<Menu>> menus;
    std::map<uintptr_t, std::unique_ptr<IconObject>> icons;  // icons and cursors
    std::map<std::string, HICON> sharedIcons;                // resource key -> handle
    std::map<uintptr_t, std::unique_ptr<AccelTable>> accels;
    std::map<uintptr_t, DcRecord> dcs;
    std::shared_ptr<Backing> desktop;  // GetDC(NULL)

    std::deque<MSG> queue;
    bool quitPosted = false;
    int quitCode = 0;

    HWND active = nullptr;
    HWND focus = nullptr;

    int cursorCount = 0;  // ShowCursor's display count
    bool pointerHidden = false;
    HCURSOR cursor = nullptr;

    std::vector<SetClassLongCall> classLongLog;
    std::vector<ShowCursorCall> showCursorLog;
};

State& S();

inline uintptr_t Key(const void* handle) {
    return reinterpret_cast<uintptr_t>(handle);
}
template <typename H>
H NewHandle() {
    return reinterpret_cast<H>(S().nextHandle++);
}

// A value of a class's or a window's extra bytes at byte `index`: 0 where
// it does not lie wholly inside them, and nothing written there.
template <typename T>
T ReadExtra(const std::vector<BYTE>& extra, int index) {
    T value{};
    if (index >= 0 && static_cast<size_t>(index) + sizeof(T) <= extra.size())
        std::memcpy(&value, extra.data() + index, sizeof(T));
    return value;
}
// Writes it, and gives the value it replaced.
template <typename T>
T WriteExtra(std::vector<BYTE>& extra, int index, T value) {
    T old = ReadExtra<T>(extra, index);
    if (index >= 0 && static_cast<size_t>(index) + sizeof(T) <= extra.size())
        std::memcpy(extra.data() + index, &value, sizeof(T));
    return old;
}

// The live window `hwnd` names, or null.
Window* Find(HWND hwnd);
WindowClass* FindClass(LPCSTR name);
Menu* FindMenu(HMENU menu);
IconObject* FindIcon(HICON icon);
AccelTable* FindAccel(HACCEL accel);

// The icon the host shows for a top-level window: its own big icon, else
// its class's; null when neither has a picture.
const host::Icon* HostIconOf(const Window& window);
// Tells the host the window's current title and icon.
void UpdateHostWindow(Window& window);

// Messages for `hwnd` leave the queue (the window is going away).
void PurgeQueue(HWND hwnd);
// Device contexts of `hwnd` end (the window is going away).
void ReleaseWindowDcs(HWND hwnd);
// Frees every menu reachable from `menu`.
void FreeMenu(HMENU menu);
LONG Width(const RECT& r);
LONG Height(const RECT& r);
// Marks the whole client area of `window` and of its visible descendants
// for painting, with erasing.
void InvalidateTree(HWND hwnd);

}  // namespace win32::user
