// Build-time tool: writes the program's icon as the PNGs a Linux desktop
// looks up, made from the frame's icon resource as it is linked into the
// program, so the desktop shows exactly the icon the program carries.
//
//   embrel_icons OUTDIR SIZE...   writes OUTDIR/<SIZE>x<SIZE>/apps/embrel.png
//
// A size the icon holds is written as it is; a larger one is the largest
// image whose size divides it, scaled up by whole pixels, as pixel art is.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "res/resource.h"
#include "win32/res_reader.h"

// The program's compiled resources, linked in as into the executable.
extern "C" const unsigned char embrel_res_begin[];
extern "C" const unsigned char embrel_res_end[];

namespace {

namespace fs = std::filesystem;
using win32::res::Image;

// Every image of the frame's icon group, decoded.
std::vector<Image> IconImages() {
    using namespace win32::res;
    std::vector<Image> images;
    const Entry* group = Find(Id(kTypeGroupIcon), Id(IDR_MAINFRAME));
    if (!group) return images;
    auto entries = ParseIconGroup(group->data);
    if (!entries) return images;
    for (const IconDirEntry& entry : *entries) {
        const Entry* icon = Find(Id(kTypeIcon), Id(entry.id));
        if (!icon) continue;
        if (auto image = DecodeIconImage(icon->data); image && image->width == image->height)
            images.push_back(std::move(*image));
    }
    return images;
}

// The image that makes a size x size icon with the fewest made-up pixels.
const Image* SourceFor(const std::vector<Image>& images, int size) {
    const Image* best = nullptr;
    for (const Image& image : images) {
        if (image.width > size || size % image.width != 0) continue;
        if (!best || image.width > best->width) best = &image;
    }
    return best;
}

// RGBA bytes, each source pixel repeated `factor` times both ways.
std::vector<unsigned char> ScaleUp(const Image& image, int factor) {
    const int size = image.width * factor;
    std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4);
    unsigned char* out = rgba.data();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const uint32_t argb = image.At(x / factor, y / factor);
            *out++ = static_cast<unsigned char>(argb >> 16);
            *out++ = static_cast<unsigned char>(argb >> 8);
            *out++ = static_cast<unsigned char>(argb);
            *out++ = static_cast<unsigned char>(argb >> 24);
        }
    }
    return rgba;
}

// Written beside its final name first, so a failed build leaves no half file.
bool WritePng(const fs::path& path, int size, const std::vector<unsigned char>& rgba,
              std::string* error) {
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
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, partial.c_str(), 0, rgba.data(), 0, nullptr)) {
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
    if (argc < 3) {
        std::fputs("usage: embrel_icons OUTDIR SIZE...\n", stderr);
        return 2;
    }
    win32::res::AttachModuleResources(
        {embrel_res_begin, static_cast<size_t>(embrel_res_end - embrel_res_begin)});
    const std::vector<Image> images = IconImages();
    if (images.empty()) {
        std::fputs("embrel_icons: the program carries no frame icon\n", stderr);
        return 1;
    }
    const fs::path outdir = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::optional<int> size = ParseSize(argv[i]);
        if (!size) {
            std::fprintf(stderr, "embrel_icons: '%s' is not an icon size\n", argv[i]);
            return 2;
        }
        const Image* source = SourceFor(images, *size);
        if (!source) {
            std::fprintf(stderr, "embrel_icons: no image of the icon scales to %d pixels\n", *size);
            return 1;
        }
        const std::string dir = std::to_string(*size) + "x" + std::to_string(*size);
        const fs::path path = outdir / dir / "apps" / "embrel.png";
        std::string error;
        if (!WritePng(path, *size, ScaleUp(*source, *size / source->width), &error)) {
            std::fprintf(stderr, "embrel_icons: cannot write %s: %s\n", path.c_str(),
                         error.c_str());
            return 1;
        }
    }
    return 0;
}
