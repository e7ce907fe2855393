// png_match SHOT FRAME...: whether SHOT is an 8-bit indexed 640 x 480 PNG
// equal, value for value and palette entry for entry, to one of the FRAMEs
// (a recording's PNGs). Prints the frame it equals.
// Exit status: 0 it equals one, 1 none, 2 SHOT is no such PNG.
#include <cstdio>
#include <string>

#include "support/png_file.h"

namespace {

bool Same(const test_support::PngImage& a, const test_support::PngImage& b) {
    if (a.width != b.width || a.height != b.height || a.pixels != b.pixels) return false;
    if (a.palette.size() != b.palette.size()) return false;
    for (size_t i = 0; i < a.palette.size(); ++i) {
        const auto &p = a.palette[i], &q = b.palette[i];
        if (p.red != q.red || p.green != q.green || p.blue != q.blue) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: png_match SHOT FRAME...\n");
        return 2;
    }
    test_support::PngImage shot;
    std::string why;
    if (!test_support::ReadPng(argv[1], &shot, &why)) {
        std::printf("%s: %s\n", argv[1], why.c_str());
        return 2;
    }
    if (shot.colorType != 3 || shot.bitDepth != 8 || shot.width != 640 || shot.height != 480 ||
        shot.palette.size() != 256) {
        std::printf(
            "%s: not an 8-bit indexed 640 x 480 PNG with 256 colours (type %d, depth %d, "
            "%ux%u, %zu colours)\n",
            argv[1], shot.colorType, shot.bitDepth, shot.width, shot.height, shot.palette.size());
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        test_support::PngImage frame;
        if (test_support::ReadPng(argv[i], &frame) && Same(shot, frame)) {
            std::printf("%s\n", argv[i]);
            return 0;
        }
    }
    std::printf("%s equals none of the %d frames\n", argv[1], argc - 2);
    return 1;
}
