// The screen's pixels onto a 32-bit surface: the loops over a picture's
// rows, the nearest-neighbour resampling, the border, the table of code
// paths and the choice among them. The plain row kernel is here, the others
// in scan_pixels_avx2.cpp, scan_pixels_simd128.cpp and scan_pixels_unrolled.cpp.
#include "host/scan_pixels.h"

#include <algorithm>
#include <cstring>

namespace host {

#if defined(__x86_64__)
bool ScanCpuHasAvx2();
void ScaleRowAvx2(const uint8_t* src, int width, const uint32_t* table, int scale, uint8_t* dst,
                  ptrdiff_t dstPitch);
#endif
#if defined(__wasm__)
bool ScanHasSimd128();
void ScaleRowSimd128(const uint8_t* src, int width, const uint32_t* table, int scale, uint8_t* dst,
                     ptrdiff_t dstPitch);
#endif
void ScaleRowUnrolled(const uint8_t* src, int width, const uint32_t* table, int scale, uint8_t* dst,
                      ptrdiff_t dstPitch);

namespace {

bool AnyCpu() {
    return true;
}

// The reference every other path matches: one look-up a source pixel,
// written scale times across, the row then copied down. At scale 1 it is
// the texture upload's loop, which the benchmark's figures compare with.
void ScaleRowPlain(const uint8_t* src, int width, const uint32_t* table, int scale, uint8_t* dst,
                   ptrdiff_t dstPitch) {
    auto* out = reinterpret_cast<uint32_t*>(dst);
    if (scale == 1) {
        for (int x = 0; x < width; ++x) out[x] = table[src[x]];
        return;
    }
    for (int x = 0; x < width; ++x) std::fill_n(out + x * scale, scale, table[src[x]]);
    for (int r = 1; r < scale; ++r) std::memcpy(dst + r * dstPitch, dst, size_t{4} * width * scale);
}

bool Valid(const IndexedPixels& p) {
    return p.width >= 0 && p.height >= 0 && p.pitch >= p.width &&
           (p.bits != nullptr || p.width == 0 || p.height == 0);
}

bool Valid(const SurfacePixels& p) {
    return p.width >= 0 && p.height >= 0 && p.pitch >= int64_t{p.width} * 4 && p.pitch % 4 == 0 &&
           reinterpret_cast<uintptr_t>(p.bits) % 4 == 0 &&
           (p.bits != nullptr || p.width == 0 || p.height == 0);
}

// Walks the source index under the centre of target index t,
// (2t + 1) * n / (2 * m), as t goes up by one, without a division a step.
class CentreSteps {
public:
    CentreSteps(int n, int m)
        : den_(int64_t{2} * m),
          step_(int64_t{2} * n / den_),
          carry_(int64_t{2} * n % den_),
          at_(n / den_),
          rem_(n % den_) {}
    int at() const { return static_cast<int>(at_); }
    void Next() {
        at_ += step_;
        rem_ += carry_;
        if (rem_ >= den_) {
            rem_ -= den_;
            ++at_;
        }
    }

private:
    int64_t den_, step_, carry_, at_, rem_;
};

}  // namespace

extern const ScanPath kScanPaths[] = {
#if defined(__x86_64__)
    {"Avx2", "AVX2", ScanCpuHasAvx2, ScaleRowAvx2},
#endif
#if defined(__wasm__)
    {"Simd128", "WebAssembly's 128-bit SIMD", ScanHasSimd128, ScaleRowSimd128},
#endif
    {"Unrolled", "nothing", AnyCpu, ScaleRowUnrolled},
    {"Plain", "nothing", AnyCpu, ScaleRowPlain},
};

extern const int kScanPathCount = sizeof(kScanPaths) / sizeof(kScanPaths[0]);

const ScanPath& ChosenScanPath() {
    static const ScanPath* const chosen = [] {
        for (int i = 0; i < kScanPathCount - 1; ++i) {
            if (kScanPaths[i].supported()) return &kScanPaths[i];
        }
        return &kScanPaths[kScanPathCount - 1];  // the plain loop runs anywhere
    }();
    return *chosen;
}

PixelTable MakePixelTable(const Colour* palette, int redShift, int greenShift, int blueShift,
                          uint32_t fixed) {
    PixelTable table;
    for (int i = 0; i < 256; ++i) {
        table[i] = fixed | uint32_t{palette[i].red} << redShift |
                   uint32_t{palette[i].green} << greenShift |
                   uint32_t{palette[i].blue} << blueShift;
    }
    return table;
}

bool ScalePixels(const ScanPath& path, const IndexedPixels& source, const PixelTable& table,
                 int scale, const SurfacePixels& target) {
    if (scale < 1 || !Valid(source) || !Valid(target)) return false;
    if (int64_t{source.width} * scale > target.width ||
        int64_t{source.height} * scale > target.height)
        return false;
    if (source.width == 0) return true;
    for (int y = 0; y < source.height; ++y) {
        path.scaleRow(source.bits + y * source.pitch, source.width, table.data(), scale,
                      target.bits + ptrdiff_t{y} * scale * target.pitch, target.pitch);
    }
    return true;
}

bool ScalePixels(const IndexedPixels& source, const PixelTable& table, int scale,
                 const SurfacePixels& target) {
    return ScalePixels(ChosenScanPath(), source, table, scale, target);
}

bool ResamplePixels(const IndexedPixels& source, const PixelTable& table,
                    const SurfacePixels& target) {
    if (!Valid(source) || !Valid(target)) return false;
    if (target.width == 0 || target.height == 0) return true;
    if (source.width == 0 || source.height == 0) return false;
    const size_t rowBytes = size_t{4} * target.width;
    int shownRow = -1;
    CentreSteps down(source.height, target.height);
    for (int y = 0; y < target.height; ++y, down.Next()) {
        uint8_t* row = target.bits + y * target.pitch;
        if (down.at() == shownRow) {
            // Enlarged: the same source row again, copied from the row above.
            std::memcpy(row, row - target.pitch, rowBytes);
            continue;
        }
        shownRow = down.at();
        const uint8_t* src = source.bits + shownRow * source.pitch;
        auto* out = reinterpret_cast<uint32_t*>(row);
        CentreSteps across(source.width, target.width);
        for (int x = 0; x < target.width; ++x, across.Next()) out[x] = table[src[across.at()]];
    }
    return true;
}

bool DrawPicture(const IndexedPixels& source, const PixelTable& table, const SurfacePixels& surface,
                 const Rect& picture) {
    if (!Valid(surface) || picture.x < 0 || picture.y < 0 || picture.w < 0 || picture.h < 0 ||
        int64_t{picture.x} + picture.w > surface.width ||
        int64_t{picture.y} + picture.h > surface.height)
        return false;
    const SurfacePixels target = {
        surface.bits + picture.y * surface.pitch + ptrdiff_t{4} * picture.x, surface.pitch,
        picture.w, picture.h};
    if (source.width > 0 && source.height > 0 && picture.w % source.width == 0 &&
        picture.h % source.height == 0) {
        const int scale = picture.w / source.width;
        if (scale >= 1 && picture.h / source.height == scale)
            return ScalePixels(source, table, scale, target);
    }
    return ResamplePixels(source, table, target);
}

void FillBorder(const SurfacePixels& surface, const Rect& picture, uint32_t pixel) {
    if (!Valid(surface)) return;
    // The part of the picture that lies on the surface; all of the surface
    // is border where there is none.
    auto clamp = [](int64_t v, int64_t low, int64_t high) {
        return static_cast<int>(std::clamp(v, low, high));
    };
    const int left = clamp(picture.x, 0, surface.width);
    const int right = clamp(int64_t{picture.x} + std::max(picture.w, 0), left, surface.width);
    const int top = clamp(picture.y, 0, surface.height);
    const int bottom = clamp(int64_t{picture.y} + std::max(picture.h, 0), top, surface.height);
    const bool empty = left == right || top == bottom;
    for (int y = 0; y < surface.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(surface.bits + y * surface.pitch);
        if (empty || y < top || y >= bottom) {
            std::fill_n(row, surface.width, pixel);
        } else {
            std::fill(row, row + left, pixel);
            std::fill(row + right, row + surface.width, pixel);
        }
    }
}

}  // namespace host
