#include "capture_files.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "host/output_file.h"
#include "user_dirs.h"

namespace host {
namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

extern "C" void OnScreenshotError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

extern "C" void OnScreenshotWarning(png_structp, png_const_charp) {}

// Only plain data lives across the setjmp, as libpng's error jumps require.
bool WriteIndexedPng(FILE* file, const BYTE* pixels, int pitch, int width, int height,
                     const PALETTEENTRY* palette, std::string* error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, OnScreenshotError,
                                              OnScreenshotWarning);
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
    // One picture to share, not a stream of frames: the smallest file.
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color plte[256];
    for (int i = 0; i < 256; ++i)
        plte[i] = {palette[i].peRed, palette[i].peGreen, palette[i].peBlue};
    png_set_PLTE(png, info, plte, 256);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + static_cast<ptrdiff_t>(y) * pitch);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// One attempt at `path`: false with `error`, and `taken` when the name was
// taken by someone else meanwhile.
bool WriteAt(const std::string& path, const BYTE* pixels, int pitch, int width, int height,
             const PALETTEENTRY* palette, std::string* error, bool* taken) {
    OutputFile out;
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
    const bool written = WriteIndexedPng(file, pixels, pitch, width, height, palette, &pngError);
    const int writeErrno = std::ferror(file) ? errno : 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || writeErrno != 0) {
        const int code = writeErrno != 0 ? writeErrno : errno;
        *error = code != 0 ? std::strerror(code) : pngError.empty() ? "write failed" : pngError;
        return false;
    }
    if (out.CommitNew(error)) return true;
    *taken = errno == EEXIST;
    return false;
}

}  // namespace

std::string CaptureStem(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    std::strftime(text, sizeof text, "embrel-%Y-%m-%d-%H-%M-%S", &local);
    return text;
}

std::string FreeCaptureName(const std::string& folder, const std::string& stem,
                            const std::string& ext) {
    std::string path = folder + "/" + stem + ext;
    for (int n = 2; Exists(path); ++n) path = folder + "/" + stem + "-" + std::to_string(n) + ext;
    return path;
}

bool SaveScreenshot(const std::string& folder, const std::string& stem, const BYTE* pixels,
                    int pitch, int width, int height, const PALETTEENTRY* palette,
                    std::string* path, std::string* error) {
    if (!MakeFolders(folder, error)) {
        *error = "cannot make " + folder + ": " + *error;
        return false;
    }
    // Another program may take the free name between the look and the
    // rename; the next free one is tried then.
    for (int attempt = 0; attempt < 10; ++attempt) {
        *path = FreeCaptureName(folder, stem, ".png");
        std::string reason;
        bool taken = false;
        if (WriteAt(*path, pixels, pitch, width, height, palette, &reason, &taken)) return true;
        if (!taken) {
            *error = "cannot write " + *path + ": " + reason;
            return false;
        }
    }
    *error = "cannot write " + *path + ": every free name was taken meanwhile";
    return false;
}

}  // namespace host
