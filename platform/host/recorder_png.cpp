// One 8-bit indexed PNG per frame, the 256 palette entries as its PLTE, so
// every pixel reads back as the exact value the program wrote.
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "host/output_file.h"
#include "host/record_path.h"
#include "host/recorder.h"

namespace host {
namespace {

struct PngError {
    std::string text;
};

extern "C" void OnPngError(png_structp png, png_const_charp message) {
    static_cast<PngError*>(png_get_error_ptr(png))->text = message;
    png_longjmp(png, 1);
}

extern "C" void OnPngWarning(png_structp, png_const_charp) {}

// Only plain data lives across the setjmp, as libpng's error jumps require.
bool WritePng(FILE* file, const BYTE* pixels, int pitch, int width, int height,
              const PALETTEENTRY* palette, PngError* error) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, error, OnPngError, OnPngWarning);
    if (!png) {
        error->text = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        if (!info && error->text.empty()) error->text = "out of memory";
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // Frames are many and large; the fastest compression keeps recording cheap.
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color plte[256];
    for (int i = 0; i < 256; ++i) {
        plte[i].red = palette[i].peRed;
        plte[i].green = palette[i].peGreen;
        plte[i].blue = palette[i].peBlue;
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

class PngRecorder final : public Recorder {
public:
    explicit PngRecorder(const std::string& pattern) {
        std::string ignored;
        name_.Parse(pattern, &ignored);
    }

    bool Write(const BYTE* pixels, int pitch, int width, int height, const PALETTEENTRY* palette,
               std::string* error) override {
        if (failed_) return false;
        const std::string path = name_.For(++frame_);
        // Under a temporary name until complete: a full disk leaves no
        // truncated frame behind.
        OutputFile out;
        std::string reason;
        const int fd = out.Open(path, &reason);
        if (fd < 0) return Fail(error, path, reason);
        FILE* file = fdopen(fd, "wb");
        if (!file) {
            reason = std::strerror(errno);
            close(fd);
            return Fail(error, path, reason);
        }
        errno = 0;
        PngError pngError;
        const bool written = WritePng(file, pixels, pitch, width, height, palette, &pngError);
        const int writeErrno = std::ferror(file) ? errno : 0;
        const bool closed = std::fclose(file) == 0;
        if (!written || !closed || writeErrno != 0) {
            const int code = writeErrno != 0 ? writeErrno : errno;
            return Fail(error, path,
                        code != 0 ? std::strerror(code)
                                  : (pngError.text.empty() ? "write failed" : pngError.text));
        }
        if (!out.Commit(&reason)) return Fail(error, path, reason);
        return true;
    }

    bool Finish(std::string*) override { return !failed_; }

private:
    bool Fail(std::string* error, const std::string& path, const std::string& reason) {
        failed_ = true;
        *error = "cannot write " + path + ": " + reason;
        return false;
    }

    FrameFileName name_;
    long frame_ = 0;
    bool failed_ = false;
};

}  // namespace

extern const RecorderEntry kPngRecorder = {
    "png",
    "a name with one %d (one indexed PNG per frame)",
    [](const std::string& path) { return path.find('%') != std::string::npos; },
    [](const std::string& path, std::string* why) {
        FrameFileName pattern;
        return pattern.Parse(path, why);
    },
    [](const std::string& path, int) -> std::unique_ptr<Recorder> {
        return std::make_unique<PngRecorder>(path);
    },
};

}  // namespace host
