// The block scaling's row kernel on WebAssembly's 128-bit SIMD, the
// browser build's: sixteen pixels a step, looked up one by one (there is no
// gather) into four registers, which are stored whole, or widened by
// shuffles for scale 2. Other scales take the unrolled row. This file
// alone is compiled with -msimd128.
#include <cstring>

#include "host/scan_pixels.h"

#if defined(__wasm_simd128__)

#include <wasm_simd128.h>

namespace host {

void ScaleRowUnrolled(const uint8_t* src, int width, const uint32_t* table, int scale, uint8_t* dst,
                      ptrdiff_t dstPitch);

// A module that holds SIMD code loads only where the engine runs it, so
// once running the row is always there.
bool ScanHasSimd128() {
    return true;
}

namespace {

// Four pixels through the table, from four indices in the low bytes of v.
inline v128_t Look4(uint32_t v, const uint32_t* table) {
    return wasm_u32x4_make(table[v & 255], table[(v >> 8) & 255], table[(v >> 16) & 255],
                           table[v >> 24]);
}

template <int Scale>
inline void Store(uint8_t* out, v128_t pixels) {
    if constexpr (Scale == 1) {
        wasm_v128_store(out, pixels);
    } else {
        wasm_v128_store(out, wasm_i32x4_shuffle(pixels, pixels, 0, 0, 1, 1));
        wasm_v128_store(out + 16, wasm_i32x4_shuffle(pixels, pixels, 2, 2, 3, 3));
    }
}

template <int Scale>
void ScaleRowBy(const uint8_t* src, int width, const uint32_t* table, uint8_t* dst) {
    constexpr ptrdiff_t kFour = 16 * Scale;  // four pixels' runs, in bytes
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        uint32_t v[4];
        std::memcpy(v, src + x, 16);
        // All sixteen looked up before any store, which could alias the
        // source for all the compiler knows.
        const v128_t a = Look4(v[0], table), b = Look4(v[1], table), c = Look4(v[2], table),
                     d = Look4(v[3], table);
        uint8_t* out = dst + ptrdiff_t{4} * Scale * x;
        Store<Scale>(out, a);
        Store<Scale>(out + kFour, b);
        Store<Scale>(out + 2 * kFour, c);
        Store<Scale>(out + 3 * kFour, d);
    }
    for (; x < width; ++x) {
        const uint32_t pixel = table[src[x]];
        for (int i = 0; i < Scale; ++i) std::memcpy(dst + 4 * (Scale * x + i), &pixel, 4);
    }
}

}  // namespace

void ScaleRowSimd128(const uint8_t* src, int width, const uint32_t* table, int scale, uint8_t* dst,
                     ptrdiff_t dstPitch) {
    if (scale == 1) {
        ScaleRowBy<1>(src, width, table, dst);
    } else if (scale == 2) {
        ScaleRowBy<2>(src, width, table, dst);
        std::memcpy(dst + dstPitch, dst, size_t{8} * width);
    } else {
        ScaleRowUnrolled(src, width, table, scale, dst, dstPitch);
    }
}

}  // namespace host

#endif
