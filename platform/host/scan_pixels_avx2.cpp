// The block scaling's row kernel for processors with AVX2: eight pixels at
// a time through the table into one register, widened by permutes into the
// scale copies each pixel takes, and stored from that register to every row
// of the block. The table of paths only runs it where the processor says it
// has AVX2.
#include <cstring>

#include "host/scan_pixels.h"

#if defined(__x86_64__)

#include <immintrin.h>

#define AVX2 __attribute__((target("avx2")))

namespace host {

bool ScanCpuHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}

namespace {

// Eight pixels through the table: eight scalar look-ups put together in a
// register. vpgatherdd does the same in one instruction but measured 1.6
// times slower on an AMD EPYC (Zen 3), and it is slow on Intel processors
// with the gather data sampling fix in their microcode.
AVX2 inline __m256i Look8(const uint8_t* src, const uint32_t* table) {
    uint64_t v;
    std::memcpy(&v, src, 8);
    return _mm256_setr_epi32(
        static_cast<int>(table[v & 255]), static_cast<int>(table[(v >> 8) & 255]),
        static_cast<int>(table[(v >> 16) & 255]), static_cast<int>(table[(v >> 24) & 255]),
        static_cast<int>(table[(v >> 32) & 255]), static_cast<int>(table[(v >> 40) & 255]),
        static_cast<int>(table[(v >> 48) & 255]), static_cast<int>(table[v >> 56]));
}

// For each of the `Scale` registers eight pixels widen into, the pixel each
// lane takes: lane j of register i shows pixel (8i + j) / Scale.
template <int Scale>
struct Widening {
    alignas(32) int32_t lanes[Scale][8] = {};
    constexpr Widening() {
        for (int i = 0; i < Scale; ++i) {
            for (int j = 0; j < 8; ++j) lanes[i][j] = (8 * i + j) / Scale;
        }
    }
};

template <int Scale>
constexpr Widening<Scale> kWidening;

AVX2 inline void StoreRun(uint8_t* dst, __m256i pixels) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), pixels);
}

// A pixel's run of `scale` copies, one 32-bit store at a time: the tail of
// a row, and its last pixel in ScaleRowWide.
void FillRun(uint8_t* dst, uint32_t pixel, int scale) {
    for (int i = 0; i < scale; ++i) std::memcpy(dst + 4 * i, &pixel, 4);
}

// Eight pixels as Scale registers, each stored to every row of the block.
template <int Scale>
AVX2 inline void StoreBlocks(__m256i pixels, const __m256i* lanes, uint8_t* block,
                             ptrdiff_t dstPitch) {
    for (int i = 0; i < Scale; ++i) {
        const __m256i part = Scale == 1 ? pixels : _mm256_permutevar8x32_epi32(pixels, lanes[i]);
        for (int r = 0; r < Scale; ++r) StoreRun(block + r * dstPitch + 32 * i, part);
    }
}

// Scale 1 to 4, straight from the registers to every row of the block, so
// nothing is read back. Sixteen pixels a step measured 8% faster than
// eight: the two look-up chains overlap.
template <int Scale>
AVX2 void ScaleRowBlocks(const uint8_t* src, int width, const uint32_t* table, uint8_t* dst,
                         ptrdiff_t dstPitch) {
    __m256i lanes[Scale];
    for (int i = 0; i < Scale; ++i) {
        lanes[i] = _mm256_load_si256(reinterpret_cast<const __m256i*>(kWidening<Scale>.lanes[i]));
    }
    constexpr ptrdiff_t kEightBytes = ptrdiff_t{32} * Scale;  // eight pixels' runs
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m256i first = Look8(src + x, table), second = Look8(src + x + 8, table);
        uint8_t* block = dst + ptrdiff_t{4} * Scale * x;
        StoreBlocks<Scale>(first, lanes, block, dstPitch);
        StoreBlocks<Scale>(second, lanes, block + kEightBytes, dstPitch);
    }
    if (x + 8 <= width) {
        StoreBlocks<Scale>(Look8(src + x, table), lanes, dst + ptrdiff_t{4} * Scale * x, dstPitch);
        x += 8;
    }
    for (; x < width; ++x) {
        for (int r = 0; r < Scale; ++r)
            FillRun(dst + r * dstPitch + ptrdiff_t{4} * Scale * x, table[src[x]], Scale);
    }
}

// Scale 5 and up: each pixel's run as eight-pixel stores of its value.
// Below 8 the one store runs on into the next pixel's run, which that
// pixel's own store then covers, so the row's last pixel is written alone.
AVX2 void ScaleRowWide(const uint8_t* src, int width, const uint32_t* table, int scale,
                       uint8_t* dst, ptrdiff_t dstPitch) {
    const ptrdiff_t runBytes = ptrdiff_t{4} * scale;
    for (int x = 0; x < width; ++x) {
        const uint32_t pixel = table[src[x]];
        const __m256i run = _mm256_set1_epi32(static_cast<int>(pixel));
        for (int r = 0; r < scale; ++r) {
            uint8_t* at = dst + r * dstPitch + runBytes * x;
            if (scale >= 8) {
                for (int i = 0; i + 8 < scale; i += 8) StoreRun(at + 4 * i, run);
                StoreRun(at + runBytes - 32, run);
            } else if (x + 1 < width) {
                StoreRun(at, run);
            } else {
                FillRun(at, pixel, scale);
            }
        }
    }
}

}  // namespace

AVX2 void ScaleRowAvx2(const uint8_t* src, int width, const uint32_t* table, int scale,
                       uint8_t* dst, ptrdiff_t dstPitch) {
    switch (scale) {
        case 1:
            ScaleRowBlocks<1>(src, width, table, dst, dstPitch);
            break;
        case 2:
            ScaleRowBlocks<2>(src, width, table, dst, dstPitch);
            break;
        case 3:
            ScaleRowBlocks<3>(src, width, table, dst, dstPitch);
            break;
        case 4:
            ScaleRowBlocks<4>(src, width, table, dst, dstPitch);
            break;
        default:
            ScaleRowWide(src, width, table, scale, dst, dstPitch);
            break;
    }
}

}  // namespace host

#endif
