// KERNEL32 string functions.
#include <cstring>

#include "winbase.h"

int WINAPI lstrlenA(LPCSTR lpString) {
    // Win32 answers 0 for a null string instead of faulting.
    return lpString ? static_cast<int>(std::strlen(lpString)) : 0;
}
