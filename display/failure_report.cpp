/*
 * Formats the failure into a stack buffer, then shows it modally.
 */
#include "failure_report.h"

void ReportFailure(LPCSTR pszLabel, LONG nCode, LONG nCodeHex) {
    char szText[1024];
    wsprintfA(szText, "%s error-code:%ld,%lx", pszLabel, nCode, nCodeHex);
    MessageBoxA(NULL, szText, "error", MB_ICONEXCLAMATION);
}
