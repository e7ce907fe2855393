// The block scaling's row kernel in portable C++, for processors without
// AVX2: four pixels a step, all four looked up before any is stored (a
// store could alias the source for all the compiler knows, and would make
// each next byte wait for it), each written Scale times across; the row is
// then copied down.
#include <algorithm>
#include <cstring>

#include "host/scan_pixels.h"

namespace host {

namespace {

template <int Scale>
void ScaleRowBy(const uint8_t* src, int width, const uint32_t* table, uint32_t* out) {
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const uint8_t i0 = src[x], i1 = src[x + 1], i2 = src[x + 2], i3 = src[x + 3];
        const uint32_t p0 = table[i0], p1 = table[i1], p2 = table[i2], p3 = table[i3];
        uint32_t* run = out + x * Scale;
        for (int i = 0; i < Scale; ++i) {
            run[i] = p0;
            run[Scale + i] = p1;
            run[2 * Scale + i] = p2;
            run[3 * Scale + i] = p3;
        }
    }
    for (; x < width; ++x) std::fill_n(out + x * Scale, Scale, table[src[x]]);
}

}  // namespace

void ScaleRowUnrolled(const uint8_t* src, int width, const uint32_t* table, int scale, uint8_t* dst,
                      ptrdiff_t dstPitch) {
    auto* out = reinterpret_cast<uint32_t*>(dst);
    switch (scale) {
        case 1:
            ScaleRowBy<1>(src, width, table, out);
            return;
        case 2:
            ScaleRowBy<2>(src, width, table, out);
            break;
        case 3:
            ScaleRowBy<3>(src, width, table, out);
            break;
        case 4:
            ScaleRowBy<4>(src, width, table, out);
            break;
        default:
            for (int x = 0; x < width; ++x) std::fill_n(out + x * scale, scale, table[src[x]]);
            break;
    }
    for (int r = 1; r < scale; ++r) std::memcpy(dst + r * dstPitch, dst, size_t{4} * width * scale);
}

}  // namespace host
