// Accelerator tables and the translation of key messages into commands.
#include "win32/res_reader.h"
#include "user_state.h"

namespace win32::user {
namespace {

// The resource format marks the last entry with 0x80; ACCEL has no such bit.
constexpr BYTE kEndMark = 0x80;

HACCEL NewTable(std::vector<ACCEL> entries) {
    HACCEL handle = NewHandle<HACCEL>();
    auto table = std::make_unique<AccelTable>();
    table->entries = std::move(entries);
    S().accels.emplace(Key(handle), std::move(table));
    return handle;
}

bool KeyDown(int vk) {
    return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

}  // namespace
}  // namespace win32::user

using namespace win32::user;

HACCEL WINAPI LoadAcceleratorsA(HINSTANCE, LPCSTR name) {
    if (name == nullptr) return nullptr;
    auto table = win32::res::LoadAcceleratorTable(win32::res::Id::FromWin32(name));
    if (!table) return nullptr;
    std::vector<ACCEL> entries;
    for (const auto& a : *table)
        entries.push_back(ACCEL{static_cast<BYTE>(a.flags & ~kEndMark), a.key, a.cmd});
    return NewTable(std::move(entries));
}

BOOL WINAPI DestroyAcceleratorTable(HACCEL accel) {
    return S().accels.erase(Key(accel)) ? TRUE : FALSE;
}

int WINAPI TranslateAcceleratorA(HWND hwnd, HACCEL accel, LPMSG msg) {
    AccelTable* table = FindAccel(accel);
    if (table == nullptr || msg == nullptr || Find(hwnd) == nullptr) return 0;
    const UINT m = msg->message;
    const bool virtualKey = m == WM_KEYDOWN || m == WM_SYSKEYDOWN;
    const bool character = m == WM_CHAR || m == WM_SYSCHAR;
    if (!virtualKey && !character) return 0;
    const bool alt = m == WM_SYSKEYDOWN || m == WM_SYSCHAR || KeyDown(VK_MENU);
    const bool shift = KeyDown(VK_SHIFT);
    const bool control = KeyDown(VK_CONTROL);
    for (const ACCEL& a : table->entries) {
        if (((a.fVirt & FVIRTKEY) != 0) != virtualKey || a.key != msg->wParam) continue;
        if (((a.fVirt & FALT) != 0) != alt) continue;
        if (virtualKey &&
            (((a.fVirt & FSHIFT) != 0) != shift || ((a.fVirt & FCONTROL) != 0) != control))
            continue;
        // HIWORD 1: the command came from an accelerator.
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}
