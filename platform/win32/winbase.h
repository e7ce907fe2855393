// This program's own stand-in for <winbase.h>: KERNEL32 strings and the
// module's resources.
#pragma once

#include "windef.h"

int WINAPI lstrlenA(LPCSTR lpString);
