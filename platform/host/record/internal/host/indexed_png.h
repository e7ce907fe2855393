// An 8-bit indexed PNG of the emulated screen: its values as they are, the
// 256 palette entries as its PLTE, so every pixel reads back exactly. For
// --record's frames and the screen's screenshots alike.
#pragma once

#include <string>

#include "host/colour.h"

namespace files {
class OutputFile;
}  // namespace files

namespace host {

// Writes the image (width x height bytes, rows `pitch` apart) at zlib's
// `level` (1 fastest, 9 smallest) through `out`, opened on `path` here and
// closed, for the caller to commit. False with `error` (the system's or
// libpng's reason); `out` then removes what it wrote.
bool WriteIndexedPng(files::OutputFile& out, const std::string& path, const uint8_t* pixels,
                     int pitch, int width, int height, const Colour* palette, int level,
                     std::string* error);

}  // namespace host
