// One 8-bit indexed PNG per frame, the 256 palette entries as its PLTE, so
// every pixel reads back as the exact value the program wrote.
#include "host/indexed_png.h"
#include "files/output_file.h"
#include "host/record_path.h"
#include "host/recorder.h"

namespace host {
namespace {

class PngRecorder final : public Recorder {
public:
    explicit PngRecorder(const std::string& pattern) : pattern_(pattern) {
        std::string ignored;
        name_.Parse(pattern, &ignored);
    }

    // Every frame, whenever it came: the files have no times.
    bool Write(const uint8_t* pixels, int pitch, int width, int height, const Colour* palette,
               int64_t /*ns*/, std::string* error) override {
        if (Failed()) return false;
        const std::string path = name_.For(++frame_);
        // Under a temporary name until complete: a full disk leaves no
        // truncated frame behind. Frames are many and large: the fastest
        // compression keeps recording cheap.
        files::OutputFile out;
        std::string reason;
        if (WriteIndexedPng(out, path, pixels, pitch, width, height, palette, 1, &reason) &&
            out.Commit(&reason))
            return true;
        // The frames before it stay, each whole: the set lacks the rest.
        if (frame_ > 1) reason += "; the recording is incomplete";
        return Fail(error, path, reason);
    }

    bool Finish(std::string* /*error*/) override { return !Failed(); }

    // Each frame replaces what had its name, as a set is written again.
    std::string SavedAs() const override { return frame_ > 0 ? pattern_ : ""; }

private:
    const std::string pattern_;
    FrameFileName name_;
    long frame_ = 0;
};

}  // namespace

extern const RecorderEntry kPngRecorder = {
    "png",
    "a name with one %d (one indexed PNG per frame)",
    "a name with %d (e.g. frame-%04d.png)",
    "for one PNG per frame",
    [](const std::string& path) {
        return path.find('%', FileNameStart(path)) != std::string::npos;
    },
    [](const std::string& path, std::string* why) {
        FrameFileName pattern;
        return pattern.Parse(path, why);
    },
    [](const std::string& path, int) -> std::unique_ptr<Recorder> {
        return std::make_unique<PngRecorder>(path);
    },
};

}  // namespace host
