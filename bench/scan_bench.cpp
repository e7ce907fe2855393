// The on-screen software scan-out's pixel work on the 640 x 480 frame, on
// every code path this processor runs: the conversion through the palette
// into a 640 x 480 surface, and the block scaling that a 1920 x 1080 full
// screen takes (scale 2, 1280 x 960 in its middle); and the resampling of
// a preview window smaller than the screen.
#include <string>
#include <vector>

#include "bench_display.h"
#include "bench_table.h"
#include "host/scan_pixels.h"
#include "win32/host_types.h"

namespace bench {
namespace {

// A surface as the window system lends it: page-aligned rows of 32-bit
// pixels, the pitch its width.
class ScanSurface {
public:
    ScanSurface(int width, int height) : store_(size_t(width) * height + 1024) {
        const uintptr_t at = (uintptr_t)store_.data();
        pixels_ = {(uint8_t*)store_.data() + ((4096 - (at & 4095)) & 4095), ptrdiff_t{4} * width,
                   width, height};
    }
    const host::SurfacePixels& pixels() const { return pixels_; }

private:
    std::vector<uint32_t> store_;
    host::SurfacePixels pixels_;
};

// The screen's memory as the frame loop leaves it. The look-ups cost the
// same whatever the indices are, so any picture measures alike.
struct Screen {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(kFrameBytes);
    host::PixelTable table;
    Screen() {
        for (size_t i = 0; i < kFrameBytes; i++)
            bytes[i] = (uint8_t)((i * 7 + i / kPitch * 13) >> 2);
        PALETTEENTRY pe[256];
        BuildFlamePalette(pe);
        host::Colour colours[256];
        win32::CopyColours(pe, 256, colours);
        table = host::MakePixelTable(colours, 16, 8, 0, 0xFF000000u);
    }
    host::IndexedPixels pixels() const { return {bytes.data(), kPitch, (int)kPitch, (int)kHeight}; }
};

void BM_ScanConvert(benchmark::State& state, const host::ScanPath* pPath) {
    Screen screen;
    ScanSurface surface(kPitch, kHeight);
    for (auto _ : state) {
        host::ScalePixels(*pPath, screen.pixels(), screen.table, 1, surface.pixels());
        benchmark::ClobberMemory();
    }
}

// The picture alone, as a frame writes it: the border was filled when the
// window took its size.
void BM_ScanScale2(benchmark::State& state, const host::ScanPath* pPath) {
    Screen screen;
    ScanSurface surface(1920, 1080);
    const host::Rect picture = {320, 60, 1280, 960};
    host::FillBorder(surface.pixels(), picture, 0xFF000000u);
    const host::SurfacePixels& all = surface.pixels();
    const host::SurfacePixels target = {all.bits + picture.y * all.pitch + 4 * picture.x, all.pitch,
                                        picture.w, picture.h};
    for (auto _ : state) {
        host::ScalePixels(*pPath, screen.pixels(), screen.table, 2, target);
        benchmark::ClobberMemory();
    }
}

// A screensaver's preview: the screen shrunk into a 320 x 240 window.
void BM_ScanPreview(benchmark::State& state) {
    Screen screen;
    ScanSurface surface(320, 240);
    for (auto _ : state) {
        host::DrawPicture(screen.pixels(), screen.table, surface.pixels(), {0, 0, 320, 240});
        benchmark::ClobberMemory();
    }
}

}  // namespace

void RegisterScanBenchmarks() {
    for (int i = 0; i < host::kScanPathCount; i++) {
        const host::ScanPath* pPath = &host::kScanPaths[i];
        if (!pPath->supported()) continue;
        const std::string name = pPath->name;
        WithMinimum(
            benchmark::RegisterBenchmark(("ScanConvert/" + name).c_str(), BM_ScanConvert, pPath));
        WithMinimum(
            benchmark::RegisterBenchmark(("ScanScale2/" + name).c_str(), BM_ScanScale2, pPath));
    }
    WithMinimum(benchmark::RegisterBenchmark("ScanPreview", BM_ScanPreview));
}

}  // namespace bench
