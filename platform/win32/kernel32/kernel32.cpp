// KERNEL32 string functions.
#include <cstring>

#include "win32/api_trace.h"
#include "winbase.h"

int WINAPI lstrlenA(LPCSTR lpString) {
    // Traced, but it has no failure to give.
    win32::trace::Enter("lstrlenA", {win32::trace::Arg(lpString)}, lpString ? lpString : "");
    // Win32 answers 0 for a null string instead of faulting.
    return lpString ? static_cast<int>(std::strlen(lpString)) : 0;
}
