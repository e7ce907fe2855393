// GDI32 as DrawFlameFrame sees it, recorded: this test links these
// functions instead of the platform's, so every call lands in one log with
// the surface's own calls.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

namespace gdi_recorder {

// Handles the recorder hands out and expects back.
inline const HDC kDc = (HDC)0x1D0;
inline const HFONT kFont = (HFONT)0x1F0;
inline const HGDIOBJ kStockFont = (HGDIOBJ)0x1F1;

struct Record {
    std::vector<std::string> calls;
    std::vector<LOGFONTA> fonts;  // what CreateFontIndirectA was given
    std::vector<COLORREF> textColors;
    bool failAll = false;  // every call returns its failure value
};

Record& TheRecord();
void Clear();

}  // namespace gdi_recorder
