#include "host/indexed_png.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "files/output_file.h"

namespace host {
namespace {

extern "C" void OnIndexedPngError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

extern "C" void OnIndexedPngWarning(png_structp, png_const_charp) {}

// Only plain data lives across the setjmp, as libpng's error jumps require.
bool WritePng(FILE* file, const uint8_t* pixels, int pitch, int width, int height,
              const Colour* palette, int level, std::string* error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, OnIndexedPngError,
                                              OnIndexedPngWarning);
    if (!png) {
        *error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        if (!info) *error = "out of memory";
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color plte[256];
    for (int i = 0; i < 256; ++i) {
        plte[i].red = palette[i].red;
        plte[i].green = palette[i].green;
        plte[i].blue = palette[i].blue;
    }
    png_set_PLTE(png, info, plte, 256);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, pixels + static_cast<ptrdiff_t>(y) * pitch);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WriteIndexedPng(files::OutputFile& out, const std::string& path, const uint8_t* pixels,
                     int pitch, int width, int height, const Colour* palette, int level,
                     std::string* error) {
    const int fd = out.Open(path, error);
    if (fd < 0) return false;
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        *error = std::strerror(errno);
        close(fd);
        return false;
    }
    errno = 0;
    std::string pngError;
    const bool written = WritePng(file, pixels, pitch, width, height, palette, level, &pngError);
    const int writeErrno = std::ferror(file) ? errno : 0;
    const bool closed = std::fclose(file) == 0;
    if (written && closed && writeErrno == 0) return true;
    const int code = writeErrno != 0 ? writeErrno : errno;
    *error = code != 0 ? std::strerror(code) : pngError.empty() ? "write failed" : pngError;
    out.Abandon();
    return false;
}

}  // namespace host
