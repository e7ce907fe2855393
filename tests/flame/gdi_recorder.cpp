/*
 * Replaces the GDI32 text calls and lstrlenA with fakes that append a line of text to one shared
 * record and return canned results. Handles are logged as names, so a test can compare a whole
 * call sequence as strings. The record lasts as long as the process, so state carries over until
 * Clear runs.
 */
#include "gdi_recorder.h"

#include <stdio.h>
#include <string.h>

namespace gdi_recorder {

Record& TheRecord() {
    static Record record;
    return record;
}

void Clear() {
    // Also puts failAll back to false, so set it after clearing.
    TheRecord() = Record();
}

static std::string Dc(HDC hdc) {
    return hdc == kDc ? "dc" : "other dc";
}

static std::string Object(HGDIOBJ h) {
    if (h == kFont) return "font";
    if (h == kStockFont) return "stock font";
    return h == nullptr ? "null" : "other object";
}

static void Log(const std::string& call) {
    TheRecord().calls.push_back(call);
}

}  // namespace gdi_recorder

using namespace gdi_recorder;

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lplf) {
    Log("CreateFontIndirectA");
    TheRecord().fonts.push_back(*lplf);
    return TheRecord().failAll ? nullptr : kFont;
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
    Log("SelectObject " + Dc(hdc) + " " + Object(h));
    if (TheRecord().failAll) return nullptr;
    // No selection is tracked: selecting the font reports the stock font as previous, anything
    // else reports the font.
    return h == kFont ? kStockFont : kFont;
}

BOOL WINAPI DeleteObject(HGDIOBJ ho) {
    Log("DeleteObject " + Object(ho));
    return !TheRecord().failAll;
}

int WINAPI SetBkMode(HDC hdc, int mode) {
    Log("SetBkMode " + Dc(hdc) + " " + std::to_string(mode));
    return TheRecord().failAll ? 0 : OPAQUE;
}

int WINAPI GetBkMode(HDC) {
    return OPAQUE;
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
    char text[16];
    // COLORREF keeps blue in the high byte, so RGB(1, 2, 3) logs as 030201.
    snprintf(text, sizeof(text), "%06X", (unsigned)color);
    Log("SetTextColor " + Dc(hdc) + " " + text);
    TheRecord().textColors.push_back(color);
    return TheRecord().failAll ? CLR_INVALID : 0;
}

COLORREF WINAPI GetTextColor(HDC) {
    return 0;
}

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c) {
    // A negative count would become a huge size_t, so the text is cut to empty while the raw count
    // is still logged.
    Log("TextOutA " + Dc(hdc) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
        std::string(lpString, c > 0 ? c : 0) + " " + std::to_string(c));
    return !TheRecord().failAll;
}

int WINAPI lstrlenA(LPCSTR lpString) {
    Log(std::string("lstrlenA ") + lpString);
    return (int)strlen(lpString);
}
