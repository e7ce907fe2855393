// This program's own stand-in for <windows.h>: the Win32 surface Embrel
// calls, declared from what the program needs and implemented on Linux.
#pragma once

#include "windef.h"
#include "winbase.h"
#include "wingdi.h"
#include "winuser.h"
