// Embrel's resource ids, read by embrel.rc and by the program's code.
// The framework's own command and string ids come with afxres.h.
#pragma once

#include "afxres.h"

#define IDD_ABOUTBOX 100
#define IDR_MAINFRAME 128
#define IDR_EMBRELTYPE 129
