/*
 * Reads a PNG through libpng with no conversions set, so the stored values come out unchanged. The
 * header is checked first, then the palette is copied, then each row is read straight into the
 * pixel buffer. An error inside libpng during these steps jumps back to the setjmp branch, which
 * frees the read structures and returns false.
 */
#include "png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace test_support {

bool ReadPng(const std::string& path, PngImage* out, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return fail("cannot open");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports a damaged file by jumping back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return fail("not a readable PNG");
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    png_get_IHDR(png, info, &width, &height, &out->bitDepth, &out->colorType, nullptr, nullptr,
                 nullptr);
    out->width = width;
    out->height = height;
    const bool oneChannel =
        out->colorType == PNG_COLOR_TYPE_PALETTE || out->colorType == PNG_COLOR_TYPE_GRAY;
    // Must come before the rows are read: the buffer has one byte a pixel, and a 16-bit grey row
    // would need twice that.
    if (out->bitDepth != 8 || !oneChannel) {
        png_destroy_read_struct(&png, &info, nullptr);
        return fail("not 8 bits of one channel");
    }
    png_colorp plte = nullptr;
    int count = 0;
    out->palette.clear();
    if (png_get_PLTE(png, info, &plte, &count) != 0) {
        for (int i = 0; i < count; ++i)
            out->palette.push_back({plte[i].red, plte[i].green, plte[i].blue});
    }
    // Widened before multiplying, so the product is not cut to 32 bits.
    out->pixels.resize(size_t(width) * height);
    for (png_uint_32 y = 0; y < height; ++y)
        png_read_row(png, &out->pixels[size_t(y) * width], nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace test_support
