// MessageBoxA: the box on the host's screen when there is one, and always
// a line on stderr, so a failure is never lost on a machine without a display.
#include "win32/message_box.h"

#include <cstdio>
#include <string>

#include "host/host.h"
#include "winuser.h"

namespace {
bool g_failureReported = false;
constexpr UINT kIconMask = 0xF0;
}  // namespace

namespace win32 {
bool FailureReported() {
    return g_failureReported;
}
void ResetFailureReported() {
    g_failureReported = false;
}
}  // namespace win32

int WINAPI MessageBoxA(HWND /*hWnd*/, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    // A null caption is "Error" on Win32.
    std::string caption = lpCaption ? lpCaption : "Error";
    std::string text = lpText ? lpText : "";
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);

    UINT icon = uType & kIconMask;
    if (icon == MB_ICONEXCLAMATION || icon == MB_ICONHAND) g_failureReported = true;

    host::Host& h = host::Current();
    if (h.HasDisplay()) h.ShowMessageBox(caption, text);
    return IDOK;
}
