// What USER32 shows tests of itself and of the framework: counters, the
// state of windows, classes, menus and accelerator tables, the pixels
// behind a window's device context, a log of class changes, and a way back
// to a clean window system between tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "windows.h"

namespace win32 {

// Windows alive now (created and not yet destroyed).
int LiveWindowCount();
// ShowCursor's display count (0 at start; the pointer is hidden below 0).
int CursorDisplayCount();
// Messages waiting in the queue (WM_QUIT and WM_PAINT are not queued).
int QueuedMessageCount();

// Whether `hwnd` names a window alive now.
bool IsLiveWindow(HWND hwnd);
// The active top-level window, and the cursor shape SetCursor last set.
HWND ActiveWindow();
HCURSOR CurrentCursor();
// The class of a live window with its values now (SetClassLongA changes
// them); all null for no window.
WNDCLASSA WindowClassOf(HWND hwnd);
// What is due for painting in a window, as its bounding rectangle in client
// coordinates; none when nothing is.
std::optional<RECT> UpdateRegion(HWND hwnd);

// One item of a menu: its text (UTF-8), its command (0 for a separator or a
// pop-up), its MF_* flags, and a pop-up's own items.
struct MenuEntry {
    std::string text;
    UINT id = 0;
    UINT flags = 0;
    std::vector<MenuEntry> items;
};
// The items of a live menu (none for no menu), and a top-level window's menu bar.
std::vector<MenuEntry> MenuItems(HMENU menu);
HMENU WindowMenu(HWND hwnd);
// The entries of a live accelerator table, in order.
std::vector<ACCEL> AcceleratorEntries(HACCEL accel);

// One SetClassLongA call, in the order made.
struct SetClassLongCall {
    HWND hwnd;
    int index;
    LONG newValue;
    DWORD oldValue;
};
const std::vector<SetClassLongCall>& SetClassLongLog();

// One ShowCursor call, in the order made, and how many SetClassLongA calls
// had been made before it (so the two logs can be read in one order).
struct ShowCursorCall {
    BOOL bShow;
    size_t classChangesBefore;
};
const std::vector<ShowCursorCall>& ShowCursorLog();

// Empties both logs.
void ClearSetClassLongLog();

// The backing pixels a window's device contexts draw into (client size, one
// byte a pixel, rows `width` apart); null bits while no DC was ever taken.
struct WindowPixels {
    int width = 0;
    int height = 0;
    const BYTE* bits = nullptr;
    BYTE At(int x, int y) const { return bits[y * width + x]; }
};
WindowPixels GetWindowPixels(HWND hwnd);

// Forgets every window, class, menu, icon, accelerator table, DC and queued
// message without sending a message, and gives the pointer back (display
// count 0, shown on the host).
void ResetWindowSystem();

}  // namespace win32
