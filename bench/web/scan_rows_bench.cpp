// The scan-out's row kernels on WebAssembly, under node (the engine of
// Chromium's pages, with a clock that is not coarsened): what converting
// one 640 x 480 frame costs on each row of the table of paths, beside one
// copy of the 1.2 MB it writes. The fastest of 7 rounds of 300 frames.
//
//   node --no-experimental-fetch build/wasm/bench/web/scan_rows_bench.js
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/scan_pixels.h"

namespace {

constexpr int kWidth = 640, kHeight = 480, kFrames = 300, kRounds = 7;

template <typename Step>
double FastestMicroseconds(Step step) {
    double best = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) step();
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - t0;
        best = std::min(best, took.count() / kFrames);
    }
    return best;
}

}  // namespace

int main() {
    // A frame of the flame's kind: rows that darken upwards, some noise.
    std::vector<uint8_t> screen(size_t{kWidth} * kHeight);
    uint32_t seed = 12345;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int base = y * 255 / kHeight;
            screen[static_cast<size_t>(y) * kWidth + x] =
                static_cast<uint8_t>(std::clamp(base + static_cast<int>(seed >> 28) - 8, 0, 255));
        }
    }
    host::Colour palette[256] = {};
    for (int i = 0; i < 256; ++i) {
        palette[i].red = static_cast<uint8_t>(i);
        palette[i].green = static_cast<uint8_t>(i / 2);
        palette[i].blue = static_cast<uint8_t>(i / 4);
    }
    const host::PixelTable table = host::MakePixelTable(palette, 0, 8, 16, 0xFF000000u);
    std::vector<uint32_t> rgba(size_t{kWidth} * kHeight), copy(rgba.size());
    const host::IndexedPixels source = {screen.data(), ptrdiff_t{kWidth}, kWidth, kHeight};
    const host::SurfacePixels target = {reinterpret_cast<uint8_t*>(rgba.data()),
                                        ptrdiff_t{4} * kWidth, kWidth, kHeight};

    const double memcpyUs = FastestMicroseconds([&] {
        std::memcpy(copy.data(), rgba.data(), rgba.size() * 4);
        asm volatile("" ::: "memory");
    });
    std::printf("| 640 x 480 into RGBA, on wasm under node | time | x memcpy of 1.2 MB |\n");
    std::printf("|---|---|---|\n");
    std::printf("| memcpy of the 1.2 MB it writes | %.1f us | 1.00x |\n", memcpyUs);
    for (int i = 0; i < host::kScanPathCount; ++i) {
        const host::ScanPath& path = host::kScanPaths[i];
        if (!path.supported()) continue;
        const double us = FastestMicroseconds([&] {
            host::ScalePixels(path, source, table, 1, target);
            asm volatile("" ::: "memory");
        });
        std::printf("| %s row%s | %.1f us | %.2fx |\n", path.name,
                    &path == &host::ChosenScanPath() ? " (chosen)" : "", us, us / memcpyUs);
    }
    return 0;
}
