// The thread's message queue and the calls that move messages: sent ones go
// straight to the window procedure, posted ones wait in the queue until
// GetMessage or PeekMessage takes them.
#include <algorithm>

#include "user_state.h"

namespace win32::user {
namespace {

DWORD Now() {
    return static_cast<DWORD>(host::Host::Now() / 1000000);
}

bool InRange(UINT message, UINT min, UINT max) {
    return (min == 0 && max == 0) || (message >= min && message <= max);
}

// Win32's window filter: null takes every message, -1 only thread messages
// (no window), anything else the window and its descendants.
bool ForWindow(HWND target, HWND filter) {
    if (filter == nullptr) return true;
    if (filter == reinterpret_cast<HWND>(-1)) return target == nullptr;
    return target == filter || IsChild(filter, target);
}

// A visible window waiting for WM_PAINT, parents before their children.
HWND FindPainting(const std::vector<HWND>& windows, HWND filter) {
    for (HWND hwnd : windows) {
        Window* w = Find(hwnd);
        if (w == nullptr || (w->style & WS_VISIBLE) == 0) continue;
        if (w->invalid && ForWindow(hwnd, filter)) return hwnd;
        if (HWND inner = FindPainting(w->children, filter)) return inner;
    }
    return nullptr;
}

// Takes the next message in Win32's order: posted messages, then WM_QUIT,
// then WM_PAINT for a window with something to repaint.
bool Take(MSG* out, HWND filter, UINT min, UINT max, bool remove) {
    State& s = S();
    for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
        if (!InRange(it->message, min, max) || !ForWindow(it->hwnd, filter)) continue;
        *out = *it;
        if (remove) s.queue.erase(it);
        return true;
    }
    if (s.quitPosted && InRange(WM_QUIT, min, max)) {
        *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0, Now(), {}};
        if (remove) s.quitPosted = false;
        return true;
    }
    if (InRange(WM_PAINT, min, max)) {
        if (HWND hwnd = FindPainting(s.topLevel, filter)) {
            // WM_PAINT is never queued: it stays due until the window is validated.
            *out = MSG{hwnd, WM_PAINT, 0, 0, Now(), {}};
            return true;
        }
    }
    return false;
}

}  // namespace
}  // namespace win32::user

using namespace win32::user;

LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

LRESULT WINAPI SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (w == nullptr) return 0;
    return CallWindowProcA(w->proc, hwnd, msg, wParam, lParam);
}

BOOL WINAPI PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd != nullptr && Find(hwnd) == nullptr) return FALSE;
    S().queue.push_back(MSG{hwnd, msg, wParam, lParam, Now(), {}});
    return TRUE;
}

void WINAPI PostQuitMessage(int exitCode) {
    S().quitPosted = true;
    S().quitCode = exitCode;
}

BOOL WINAPI GetMessageA(LPMSG msg, HWND hwnd, UINT min, UINT max) {
    if (msg == nullptr) return -1;
    if (hwnd != nullptr && hwnd != reinterpret_cast<HWND>(-1) && Find(hwnd) == nullptr) return -1;
    if (!Take(msg, hwnd, min, max, true)) {
        // Nothing can arrive from elsewhere while we wait (one thread, no
        // timers, the host's input is read by polling), so waiting would
        // never end: the loop is told to quit instead.
        *msg = MSG{nullptr, WM_QUIT, 0, 0, 0, {}};
    }
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WINAPI PeekMessageA(LPMSG msg, HWND hwnd, UINT min, UINT max, UINT remove) {
    if (msg == nullptr) return FALSE;
    return Take(msg, hwnd, min, max, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL WINAPI TranslateMessage(const MSG* msg) {
    if (msg == nullptr) return FALSE;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
    // The keys that make a character whatever the keyboard layout; letters
    // come out in lower case, as with no shift key held.
    const WPARAM vk = msg->wParam;
    WPARAM ch = 0;
    if (vk >= 'A' && vk <= 'Z') {
        ch = vk - 'A' + 'a';
    } else if ((vk >= '0' && vk <= '9') || vk == VK_SPACE || vk == VK_RETURN || vk == VK_BACK ||
               vk == VK_ESCAPE || vk == 0x09) {
        ch = vk;
    } else {
        return FALSE;
    }
    const UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    PostMessageA(msg->hwnd, charMessage, ch, msg->lParam);
    return TRUE;
}

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
    if (msg == nullptr || msg->hwnd == nullptr) return 0;
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
