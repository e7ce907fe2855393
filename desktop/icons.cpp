// Build-time tool: writes the program's icon as the PNGs a Linux desktop
// looks up, drawn (icon_art.h) from a frame that the built program rendered
// headless and recorded as an indexed PNG, so the menu shows the program's
// own picture.
//
//   embrel_icons FRAME.png N OUTDIR SIZE...
//
// FRAME.png is frame N of the run; writes OUTDIR/<SIZE>x<SIZE>/apps/embrel.png.
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "icon_art.h"

namespace {

namespace fs = std::filesystem;

// The frame as the PNG recorder writes it: 8-bit palette indices and the
// palette as its PLTE. `error` says why not.
std::optional<icon_art::Frame> ReadFrame(const char* path, std::string* error) {
    FILE* file = std::fopen(path, "rb");
    if (!file) {
        *error = std::strerror(errno);
        return std::nullopt;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    icon_art::Frame frame;
    bool ok = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        png_colorp palette = nullptr;
        int entries = 0;
        if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
            png_get_bit_depth(png, info) == 8 &&
            png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
            png_get_PLTE(png, info, &palette, &entries) == PNG_INFO_PLTE) {
            frame.width = static_cast<int>(png_get_image_width(png, info));
            frame.height = static_cast<int>(png_get_image_height(png, info));
            for (int i = 0; i < entries && i < 256; ++i) {
                frame.palette[i * 3] = palette[i].red;
                frame.palette[i * 3 + 1] = palette[i].green;
                frame.palette[i * 3 + 2] = palette[i].blue;
            }
            frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
            for (int y = 0; y < frame.height; ++y)
                png_read_row(png, &frame.pixels[static_cast<size_t>(y) * frame.width], nullptr);
            ok = true;
        } else {
            *error = "not an 8-bit indexed PNG, as --record writes them";
        }
    } else {
        *error = "not a PNG that libpng reads";
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    std::fclose(file);
    if (!ok) return std::nullopt;
    return frame;
}

// Written beside its final name first, so a failed build leaves no half file.
bool WritePng(const fs::path& path, int size, const std::vector<uint8_t>& rgb, std::string* error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) {
        *error = ec.message();
        return false;
    }
    const fs::path partial = path.string() + ".part";
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(size);
    png.height = static_cast<png_uint_32>(size);
    png.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&png, partial.c_str(), 0, rgb.data(), 0, nullptr)) {
        *error = png.message;
        png_image_free(&png);
        fs::remove(partial, ec);
        return false;
    }
    fs::rename(partial, path, ec);
    if (ec) {
        *error = ec.message();
        fs::remove(partial, ec);
        return false;
    }
    return true;
}

std::optional<int> ParseSize(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > 1024) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fputs("usage: embrel_icons FRAME.png N OUTDIR SIZE...\n", stderr);
        return 2;
    }
    const long number = std::strtol(argv[2], nullptr, 10);
    if (!icon_art::HasLook(number)) {
        std::fprintf(stderr, "embrel_icons: no look of the icon is chosen for frame %s\n", argv[2]);
        return 2;
    }
    std::string error;
    const std::optional<icon_art::Frame> frame = ReadFrame(argv[1], &error);
    if (!frame) {
        std::fprintf(stderr, "embrel_icons: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const fs::path outdir = argv[3];
    for (int i = 4; i < argc; ++i) {
        const std::optional<int> size = ParseSize(argv[i]);
        if (!size) {
            std::fprintf(stderr, "embrel_icons: '%s' is not an icon size\n", argv[i]);
            return 2;
        }
        const std::vector<uint8_t> rgb = icon_art::Draw(*frame, number, *size);
        if (rgb.empty()) {
            std::fprintf(stderr, "embrel_icons: %s is %d x %d, not the program's %d x %d screen\n",
                         argv[1], frame->width, frame->height, icon_art::kScreenWidth,
                         icon_art::kScreenHeight);
            return 1;
        }
        const std::string dir = std::to_string(*size) + "x" + std::to_string(*size);
        const fs::path path = outdir / dir / "apps" / "embrel.png";
        if (!WritePng(path, *size, rgb, &error)) {
            std::fprintf(stderr, "embrel_icons: cannot write %s: %s\n", path.c_str(),
                         error.c_str());
            return 1;
        }
    }
    return 0;
}
