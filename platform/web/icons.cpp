// Build-time tool of the browser build: writes the page's icons, its
// favicon.ico and the 192 and 512 pixel PNGs its manifest names for an
// installed page, drawn (desktop/icon_art.h) from a frame of the program as
// this build renders it. The browser build records nothing, so the frame is
// had here: the program is linked as into embrel.js and runs headless under
// node on a host that keeps the frame the icons are drawn from.
//
//   embrel_page_icons DIR FRAME      (see cmake/Web.cmake)
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <afxwin.h>
#include <emscripten.h>

#include "desktop/icon_art.h"
#include "host/headless_host.h"
#include "win32/res_reader.h"

// The program's compiled resources, linked in as into the executable.
extern "C" const unsigned char embrel_res_begin[];
extern "C" const unsigned char embrel_res_end[];

namespace {

// The headless host, keeping the screen and its palette as frame `keep`
// is shown.
class FrameKeeper final : public host::HeadlessHost {
public:
    FrameKeeper(const host::Options& options, long keep) : HeadlessHost(options), keep_(keep) {}
    const icon_art::Frame& Kept() const { return frame_; }

protected:
    void ScanOut(const host::Colour* palette) override {
        if (FramesShown() != keep_ || ScreenBits() == nullptr) return;
        frame_.width = ModeWidth();
        frame_.height = ModeHeight();
        frame_.pixels.clear();
        for (int y = 0; y < frame_.height; ++y) {
            const uint8_t* row = ScreenBits() + static_cast<size_t>(y) * ScreenPitch();
            frame_.pixels.insert(frame_.pixels.end(), row, row + frame_.width);
        }
        for (int i = 0; i < 256; ++i) {
            frame_.palette[i * 3] = palette[i].red;
            frame_.palette[i * 3 + 1] = palette[i].green;
            frame_.palette[i * 3 + 2] = palette[i].blue;
        }
    }

private:
    long keep_;
    icon_art::Frame frame_;
};

void Put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// One image of an .ico file: a 32-bit DIB, bottom row first, its height
// doubled for the AND mask that follows it (all 0: every pixel shown).
std::vector<uint8_t> IconImage(const std::vector<uint8_t>& rgb, int size) {
    const uint32_t maskRow = (static_cast<uint32_t>(size) + 31) / 32 * 4;
    std::vector<uint8_t> dib;
    Put32(dib, 40);  // BITMAPINFOHEADER
    Put32(dib, static_cast<uint32_t>(size));
    Put32(dib, static_cast<uint32_t>(size) * 2);
    Put16(dib, 1);   // planes
    Put16(dib, 32);  // bits a pixel
    Put32(dib, 0);   // BI_RGB
    Put32(dib, static_cast<uint32_t>(size) * size * 4 + maskRow * size);
    for (int i = 0; i < 4; ++i) Put32(dib, 0);  // resolution, colours used and important
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const uint8_t* p = &rgb[(static_cast<size_t>(y) * size + x) * 3];
            dib.insert(dib.end(), {p[2], p[1], p[0], 0xFF});
        }
    }
    dib.resize(dib.size() + static_cast<size_t>(maskRow) * size, 0);
    return dib;
}

// The tool runs under node, whose zlib compresses the PNGs' rows: `size`
// bytes at `data` into at most `room` bytes at `out`; the count written, or
// -1 when they do not fit.
EM_JS(int, NodeDeflate, (const uint8_t* data, int size, uint8_t* out, int room), {
    const packed = require('zlib').deflateSync(HEAPU8.subarray(data, data + size));
    if (packed.length > room) return -1;
    HEAPU8.set(packed, out);
    return packed.length;
});

void PutBig32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

uint32_t Crc32(const uint8_t* data, size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void PngChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& body) {
    PutBig32(png, static_cast<uint32_t>(body.size()));
    const size_t at = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    PutBig32(png, Crc32(&png[at], png.size() - at));
}

// A size x size 8-bit RGB PNG; empty when it cannot be compressed. Each
// row is filtered by its left neighbour (Sub): the icons are smooth, so
// the differences are small and pack well.
std::vector<uint8_t> PngFile(const std::vector<uint8_t>& rgb, int size) {
    const size_t stride = static_cast<size_t>(size) * 3;
    std::vector<uint8_t> rows;
    rows.reserve((stride + 1) * size);
    for (int y = 0; y < size; ++y) {
        const uint8_t* row = &rgb[y * stride];
        rows.push_back(1);
        for (size_t i = 0; i < stride; ++i)
            rows.push_back(static_cast<uint8_t>(row[i] - (i >= 3 ? row[i - 3] : 0)));
    }
    std::vector<uint8_t> packed(rows.size() + rows.size() / 8 + 64);
    const int length = NodeDeflate(rows.data(), static_cast<int>(rows.size()), packed.data(),
                                   static_cast<int>(packed.size()));
    if (length < 0) return {};
    packed.resize(static_cast<size_t>(length));

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBig32(header, static_cast<uint32_t>(size));
    PutBig32(header, static_cast<uint32_t>(size));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, filtered rows, whole
    PngChunk(png, "IHDR", header);
    PngChunk(png, "IDAT", packed);
    PngChunk(png, "IEND", {});
    return png;
}

// `bytes` as the file `path`, written beside its final name first, so a
// failed build leaves no half file; false (and said) when that fails.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string part = path + ".part";
    FILE* f = std::fopen(part.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(part.c_str(), path.c_str()) != 0) {
        std::perror(("embrel_page_icons: " + path).c_str());
        std::remove(part.c_str());
        return false;
    }
    return true;
}

// The .ico file: its directory, then each image.
std::vector<uint8_t> IconFile(const std::vector<std::pair<int, std::vector<uint8_t>>>& images) {
    std::vector<uint8_t> ico;
    Put16(ico, 0);  // reserved
    Put16(ico, 1);  // an icon, not a cursor
    Put16(ico, static_cast<uint32_t>(images.size()));
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
    for (const auto& [size, dib] : images) {
        ico.push_back(static_cast<uint8_t>(size));
        ico.push_back(static_cast<uint8_t>(size));
        ico.push_back(0);  // no palette
        ico.push_back(0);
        Put16(ico, 1);
        Put16(ico, 32);
        Put32(ico, static_cast<uint32_t>(dib.size()));
        Put32(ico, offset);
        offset += static_cast<uint32_t>(dib.size());
    }
    for (const auto& image : images)
        ico.insert(ico.end(), image.second.begin(), image.second.end());
    return ico;
}

}  // namespace

int main(int argc, char** argv) {
    const long keep = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 0;
    if (keep < 1) {
        std::fprintf(stderr, "usage: embrel_page_icons DIR FRAME\n");
        return 2;
    }
    if (!icon_art::HasLook(keep)) {
        std::fprintf(stderr, "embrel_page_icons: no look of the icon is chosen for frame %ld\n",
                     keep);
        return 2;
    }
    // The run `embrel --headless --frames FRAME` makes, on the keeping host.
    host::Options options;
    options.headless = true;
    options.frames = keep;
    auto owned = std::make_unique<FrameKeeper>(options, keep);
    const FrameKeeper& keeper = *owned;
    host::Install(std::move(owned));
    win32::res::AttachModuleResources(
        {embrel_res_begin, static_cast<size_t>(embrel_res_end - embrel_res_begin)});
    char name[] = "embrel";
    char* programArgv[] = {name, nullptr};
    AfxWinMain(1, programArgv);

    const auto draw = [&](int size) {
        std::vector<uint8_t> rgb = icon_art::Draw(keeper.Kept(), keep, size);
        if (rgb.empty())
            std::fprintf(stderr, "embrel_page_icons: the run showed no frame %ld of the screen\n",
                         keep);
        return rgb;
    };
    const std::string dir = argv[1];
    // The tab's icon at the sizes browsers show there, the larger first.
    std::vector<std::pair<int, std::vector<uint8_t>>> images;
    for (int size : {32, 16}) {
        const std::vector<uint8_t> rgb = draw(size);
        if (rgb.empty()) return 1;
        images.emplace_back(size, IconImage(rgb, size));
    }
    if (!WriteFile(dir + "/favicon.ico", IconFile(images))) return 1;
    // An installed page's icons, at the sizes its manifest names.
    for (int size : {192, 512}) {
        const std::vector<uint8_t> rgb = draw(size);
        if (rgb.empty()) return 1;
        const std::vector<uint8_t> png = PngFile(rgb, size);
        if (png.empty()) {
            std::fprintf(stderr, "embrel_page_icons: the %d pixel icon could not be compressed\n",
                         size);
            return 1;
        }
        if (!WriteFile(dir + "/icon-" + std::to_string(size) + ".png", png)) return 1;
    }
    return 0;
}
