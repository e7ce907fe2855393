// The one way Embrel tells the user that something failed.
#pragma once

#include <windows.h>

// Shows "<label> error-code:<nCode>,<nCodeHex in hex>" in a box captioned
// "error" with the exclamation icon and no owner. Callers pass the failing
// result twice, or 0 and 0 when they have no result of their own, and
// return FALSE after it.
void ReportFailure(LPCSTR pszLabel, LONG nCode, LONG nCodeHex);
