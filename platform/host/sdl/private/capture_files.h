// Screenshots and videos the screen keys make: named by the date and time,
// in a folder made when missing, never over a file that is already there.
#pragma once

#include <ctime>
#include <string>

#include "windef.h"
#include "wingdi.h"

namespace host {

// "embrel-2024-05-01-12-30-05", from the local time `when`.
std::string CaptureStem(std::time_t when);

// The first of FOLDER/STEM.EXT, FOLDER/STEM-2.EXT, ... that nothing has
// taken yet (`ext` with its dot).
std::string FreeCaptureName(const std::string& folder, const std::string& stem,
                            const std::string& ext);

// Writes the frame (width x height bytes, rows `pitch` apart) as an 8-bit
// indexed PNG whose PLTE is the 256 `palette` entries, so every pixel reads
// back as its value, at the first free name for `stem` in `folder`, whole
// or not at all. `path` gets the name; false with `error` set.
bool SaveScreenshot(const std::string& folder, const std::string& stem, const BYTE* pixels,
                    int pitch, int width, int height, const PALETTEENTRY* palette,
                    std::string* path, std::string* error);

}  // namespace host
