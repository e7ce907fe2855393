// Build-time tool of the browser build: writes the page's favicon.ico,
// drawn (desktop/icon_art.h) from a frame of the program as this build
// renders it. The browser build records nothing, so the frame is had here:
// the program is linked as into embrel.js and runs headless under node on
// a host that keeps the frame the icon is drawn from.
//
//   embrel_favicon OUT.ico FRAME      (see cmake/Web.cmake)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <afxwin.h>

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
        std::fprintf(stderr, "usage: embrel_favicon OUT.ico FRAME\n");
        return 2;
    }
    if (!icon_art::HasLook(keep)) {
        std::fprintf(stderr, "embrel_favicon: no look of the icon is chosen for frame %ld\n", keep);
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

    // The page's icon at the sizes browsers show in a tab, the larger first.
    std::vector<std::pair<int, std::vector<uint8_t>>> images;
    for (int size : {32, 16}) {
        const std::vector<uint8_t> rgb = icon_art::Draw(keeper.Kept(), keep, size);
        if (rgb.empty()) {
            std::fprintf(stderr, "embrel_favicon: the run showed no frame %ld of the screen\n",
                         keep);
            return 1;
        }
        images.emplace_back(size, IconImage(rgb, size));
    }
    const std::vector<uint8_t> ico = IconFile(images);

    // Written beside its final name first, so a failed build leaves no half file.
    const std::string out = argv[1];
    const std::string part = out + ".part";
    FILE* f = std::fopen(part.c_str(), "wb");
    bool ok = f && std::fwrite(ico.data(), 1, ico.size(), f) == ico.size();
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(part.c_str(), out.c_str()) != 0) {
        std::perror(("embrel_favicon: " + out).c_str());
        std::remove(part.c_str());
        return 1;
    }
    return 0;
}
