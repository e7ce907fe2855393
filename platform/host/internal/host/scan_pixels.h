// The screen's 8-bit pixels onto a 32-bit surface, for a scan-out that
// scales by itself instead of leaving it to a software renderer: through a
// table of 256 pixels already in the surface's format, each screen pixel a
// whole square block, or resampled by nearest neighbour where the picture is
// no whole multiple of the screen (a window smaller than the screen).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "host/colour.h"
#include "host/rect.h"

namespace host {

// What each of the 256 palette indices becomes on the surface.
using PixelTable = std::array<uint32_t, 256>;

// Rows of 8-bit palette indices.
struct IndexedPixels {
    const uint8_t* bits = nullptr;  // the first pixel
    ptrdiff_t pitch = 0;            // bytes from one row to the next
    int width = 0, height = 0;
};

// Rows of 32-bit pixels; bits and pitch are multiples of 4 bytes.
struct SurfacePixels {
    uint8_t* bits = nullptr;  // the first pixel
    ptrdiff_t pitch = 0;      // bytes from one row to the next
    int width = 0, height = 0;
};

// The table for a surface that keeps red, green and blue as bytes at these
// bit shifts (16, 8, 0 for SDL's ARGB8888), with `fixed` or-ed into every
// pixel (0xFF000000 for an opaque alpha byte, 0 where it is unused).
PixelTable MakePixelTable(const Colour* palette, int redShift, int greenShift, int blueShift,
                          uint32_t fixed);

// The source with each pixel as a scale x scale block, from the target's
// first pixel; nothing beyond source.width * scale by source.height * scale
// pixels is written. False, with nothing written, where scale is below 1 or
// the target cannot hold that.
bool ScalePixels(const IndexedPixels& source, const PixelTable& table, int scale,
                 const SurfacePixels& target);

// The source resampled to the whole target by nearest neighbour: target
// pixel (x, y) shows the source pixel under its centre,
// ((2x + 1) * source.width / (2 * target.width), likewise down), so a whole
// multiple gives the same blocks as ScalePixels and neither edge is ever
// sampled outside the source. False, with nothing written, where the
// source is empty and the target is not.
bool ResamplePixels(const IndexedPixels& source, const PixelTable& table,
                    const SurfacePixels& target);

// The source into `picture`, a rectangle of the surface: as whole blocks
// where the picture is the same whole multiple of the source both ways,
// else resampled. False, with nothing written, where the picture does not
// lie within the surface.
bool DrawPicture(const IndexedPixels& source, const PixelTable& table, const SurfacePixels& surface,
                 const Rect& picture);

// Sets every pixel of the surface outside `picture` to `pixel`: the border
// around the picture, drawn once when the surface changes size, so that a
// frame writes only the picture.
void FillBorder(const SurfacePixels& surface, const Rect& picture, uint32_t pixel);

// The code paths of the block scaling, in one table that the choice of path,
// the equivalence tests and the benchmark read.
struct ScanPath {
    const char* name;   // "Avx2", "Simd128", "Unrolled", "Plain"
    const char* needs;  // what the processor must offer, said when it does not
    bool (*supported)();
    // One source row of `width` pixels as `scale` rows of width * scale
    // pixels from dst, dstPitch bytes apart; width and scale at least 1.
    void (*scaleRow)(const uint8_t* src, int width, const uint32_t* table, int scale, uint8_t* dst,
                     ptrdiff_t dstPitch);
};

// Fastest first; the last row, the plain loop, runs everywhere and is the
// reference every other row must match.
extern const ScanPath kScanPaths[];
extern const int kScanPathCount;

// The first row this processor supports, picked at the first call.
const ScanPath& ChosenScanPath();

// ScalePixels on a given path, for the tests and the benchmark.
bool ScalePixels(const ScanPath& path, const IndexedPixels& source, const PixelTable& table,
                 int scale, const SurfacePixels& target);

}  // namespace host
