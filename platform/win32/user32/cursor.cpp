// The mouse pointer: ShowCursor's display count, which hides the host's
// pointer while it is below 0, and the current cursor shape's handle.
#include "user_state.h"

namespace win32::user {

// Stock cursors and icons have fixed handles outside the table's range, so
// they stay the same across a reset of the window system.
constexpr uintptr_t kStockCursorBase = 0x7F000000;

}  // namespace win32::user

using namespace win32::user;

int WINAPI ShowCursor(BOOL show) {
    State& s = S();
    s.showCursorLog.push_back({show, s.classLongLog.size()});
    s.cursorCount += show ? 1 : -1;
    const bool hide = s.cursorCount < 0;
    if (hide != s.pointerHidden) {
        s.pointerHidden = hide;
        host::Current().SetPointerVisible(!hide);
    }
    return s.cursorCount;
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
    HCURSOR old = S().cursor;
    S().cursor = cursor;
    return old;
}

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
    // Only the system's cursors exist; the module has no cursor resources.
    if (instance != nullptr || !IS_INTRESOURCE(name)) return nullptr;
    const uintptr_t id = Key(name);
    switch (id) {
        case 32512:  // IDC_ARROW
        case 32513:  // IDC_IBEAM
        case 32514:  // IDC_WAIT
        case 32515:  // IDC_CROSS
        case 32646:  // IDC_SIZEALL
            return reinterpret_cast<HCURSOR>(kStockCursorBase + id);
        default:
            return nullptr;
    }
}
