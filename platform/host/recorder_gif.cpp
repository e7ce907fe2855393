// One animated GIF, written frame by frame so a long run holds no frames
// in memory. The first frame's palette is the global colour map; a frame
// whose palette differs carries its own local map.
#include <gif_lib.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "host/output_file.h"
#include "host/record_path.h"
#include "host/recorder.h"

namespace host {
namespace {

struct ColorMapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColorMap = std::unique_ptr<ColorMapObject, ColorMapDeleter>;

ColorMap MapOf(const PALETTEENTRY* palette) {
    ColorMap map(GifMakeMapObject(256, nullptr));
    if (!map) return map;
    for (int i = 0; i < 256; ++i) {
        map->Colors[i].Red = palette[i].peRed;
        map->Colors[i].Green = palette[i].peGreen;
        map->Colors[i].Blue = palette[i].peBlue;
    }
    return map;
}

bool SameColors(const PALETTEENTRY* a, const PALETTEENTRY* b) {
    for (int i = 0; i < 256; ++i) {
        if (a[i].peRed != b[i].peRed || a[i].peGreen != b[i].peGreen ||
            a[i].peBlue != b[i].peBlue) {
            return false;
        }
    }
    return true;
}

class GifRecorder final : public Recorder {
public:
    GifRecorder(std::string path, int delayCs) : path_(std::move(path)), delayCs_(delayCs) {}
    ~GifRecorder() override {
        std::string ignored;
        Finish(&ignored);
    }

    bool Write(const BYTE* pixels, int pitch, int width, int height, const PALETTEENTRY* palette,
               std::string* error) override {
        if (failed_ || finished_) return false;
        errno = 0;  // so a failed write's reason is its own
        if (!gif_ && !Start(width, height, palette, error)) return false;
        // The file's screen is the first frame's size; a later mode change
        // is cut to it.
        const int w = std::min(width, screenWidth_);
        const int h = std::min(height, screenHeight_);

        GraphicsControlBlock gcb = {};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.DelayTime = delayCs_;
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType ext[4];
        const size_t extLen = EGifGCBToExtension(&gcb, ext);
        if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extLen), ext) ==
            GIF_ERROR) {
            return Fail(error);
        }
        ColorMap local;
        if (!SameColors(palette, global_.data())) {
            local = MapOf(palette);
            if (!local) return Fail(error, "out of memory");
        }
        if (EGifPutImageDesc(gif_, 0, 0, w, h, false, local.get()) == GIF_ERROR) {
            return Fail(error);
        }
        // giflib masks the line in place, so it gets a copy, never the screen.
        row_.resize(w);
        for (int y = 0; y < h; ++y) {
            std::memcpy(row_.data(), pixels + static_cast<ptrdiff_t>(y) * pitch, w);
            if (EGifPutLine(gif_, row_.data(), w) == GIF_ERROR) return Fail(error);
        }
        return true;
    }

    bool Finish(std::string* error) override {
        if (finished_) return !failed_;
        finished_ = true;
        if (!gif_) return !failed_;
        int code = 0;
        errno = 0;
        const int result = EGifCloseFile(gif_, &code);
        gif_ = nullptr;
        if (failed_) return false;
        if (result == GIF_ERROR) return Fail(error, Reason(code));
        std::string reason;
        if (!out_.Commit(&reason)) return Fail(error, reason);
        return true;
    }

private:
    bool Start(int width, int height, const PALETTEENTRY* palette, std::string* error) {
        // Under a temporary name until the trailer is written.
        std::string reason;
        const int fd = out_.Open(path_, &reason);
        if (fd < 0) {
            failed_ = true;
            *error = "cannot write " + path_ + ": " + reason;
            return false;
        }
        int code = 0;
        gif_ = EGifOpenFileHandle(fd, &code);
        if (!gif_) {
            close(fd);
            return Fail(error, GifErrorString(code));
        }
        screenWidth_ = width;
        screenHeight_ = height;
        std::copy(palette, palette + 256, global_.begin());
        ColorMap map = MapOf(palette);
        if (!map) return Fail(error, "out of memory");
        EGifSetGifVersion(gif_, true);
        if (EGifPutScreenDesc(gif_, width, height, 8, 0, map.get()) == GIF_ERROR) {
            return Fail(error);
        }
        // NETSCAPE2.0: loop forever.
        static const GifByteType kApp[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        static const GifByteType kLoop[] = {1, 0, 0};
        if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
            EGifPutExtensionBlock(gif_, sizeof kApp, kApp) == GIF_ERROR ||
            EGifPutExtensionBlock(gif_, sizeof kLoop, kLoop) == GIF_ERROR ||
            EGifPutExtensionTrailer(gif_) == GIF_ERROR) {
            return Fail(error);
        }
        return true;
    }

    std::string Reason(int code) const {
        if (errno != 0) return std::strerror(errno);
        const char* text = GifErrorString(code);
        return text ? text : "write failed";
    }

    // A recording that cannot be finished says so; what was written of it
    // is removed, unless it went in place to a FIFO or a device.
    bool Fail(std::string* error, const std::string& reason = {}) {
        failed_ = true;
        *error = "cannot write " + path_ + ": " +
                 (reason.empty() ? Reason(gif_ ? gif_->Error : 0) : reason) +
                 (out_.InPlace() ? "; the recording is incomplete"
                                 : "; the recording is incomplete and was removed");
        if (gif_) {
            int code = 0;
            EGifCloseFile(gif_, &code);
            gif_ = nullptr;
        }
        out_.Abandon();
        return false;
    }

    std::string path_;
    OutputFile out_;
    int delayCs_;
    GifFileType* gif_ = nullptr;
    int screenWidth_ = 0, screenHeight_ = 0;
    std::array<PALETTEENTRY, 256> global_{};
    std::vector<GifPixelType> row_;
    bool failed_ = false;
    bool finished_ = false;
};

// The GIF delay for a pace: 100 / fps hundredths, never under 2, the
// shortest delay viewers honour (2 at 60 fps and with no limit).
int GifDelay(int fps) {
    if (fps <= 0) return 2;
    const int delay = (100 + fps / 2) / fps;
    return delay < 2 ? 2 : delay;
}

}  // namespace

extern const RecorderEntry kGifRecorder = {
    "gif",
    "a path ending in .gif (one animated GIF)",
    EndsWithGif,
    [](const std::string& path, std::string* why) {
        // Taken literally, but a %d in it would suggest one file per
        // frame, which a GIF recording never writes.
        FrameFileName pattern;
        if (!pattern.Parse(path, nullptr)) return true;
        if (why) *why = "a .gif path names one animated file and cannot hold a %d conversion";
        return false;
    },
    [](const std::string& path, int fps) -> std::unique_ptr<Recorder> {
        return std::make_unique<GifRecorder>(path, GifDelay(fps));
    },
};

}  // namespace host
