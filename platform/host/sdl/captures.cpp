#include "host/sdl/captures.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/output_file.h"
#include "host/indexed_png.h"
#include "host/sdl/user_dirs.h"

namespace host {
namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

std::string CaptureFolder() {
    const std::string pictures = PicturesFolder();
    return pictures.empty() ? "" : pictures + "/Embrel";
}

bool SomeRecorderClaims(const std::string& path) {
    for (const RecorderEntry* row : CompiledRecorders()) {
        if (row->claims(path)) return true;
    }
    return false;
}

// One attempt at `path`: false with `error`, and `taken` when the name was
// taken by someone else meanwhile.
bool WriteAt(const std::string& path, const BYTE* pixels, int pitch, int width, int height,
             const PALETTEENTRY* palette, std::string* error, bool* taken) {
    files::OutputFile out;
    // One picture to share, not a stream of frames: the smallest file.
    if (!WriteIndexedPng(out, path, pixels, pitch, width, height, palette, 9, error)) return false;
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
    if (!files::MakeFolders(folder, error)) {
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

Captures::Captures(std::string recording, std::function<void(const std::string&)> failed)
    : recording_(std::move(recording)), failed_(std::move(failed)) {}

void Captures::NoteFrame(const ScreenMemory& screen, const PALETTEENTRY* palette) {
    framesSeen_ = true;
    std::memcpy(shownPalette_, palette, sizeof shownPalette_);
    if (!video_ || screen.bits == nullptr) return;
    std::string error;
    if (!video_->Write(screen.bits, screen.pitch, screen.width, screen.height, palette, &error)) {
        video_.reset();
        failed_(error);
    }
}

void Captures::SaveScreenshotNow(const ScreenMemory& screen) {
    if (!framesSeen_ || screen.bits == nullptr) {
        std::fprintf(stderr, "embrel: no frame has been shown yet, so there is no screenshot\n");
        return;
    }
    const std::string folder = CaptureFolder();
    if (folder.empty()) {
        failed_("cannot save a screenshot: there is no pictures folder (HOME is not set)");
        return;
    }
    std::string path, error;
    if (!SaveScreenshot(folder, CaptureStem(std::time(nullptr)), screen.bits, screen.pitch,
                        screen.width, screen.height, shownPalette_, &path, &error)) {
        failed_("cannot save a screenshot: " + error);
        return;
    }
    std::fprintf(stderr, "embrel: saved the screenshot %s\n", path.c_str());
}

void Captures::StartOrStopVideo(int fps) {
    if (!recording_.empty()) {
        if (!recordingSaid_) {
            recordingSaid_ = true;
            std::fprintf(stderr,
                         "embrel: a recording is already running (--record %s); Shift+F12 starts "
                         "no other\n",
                         recording_.c_str());
        }
        return;
    }
    if (video_) {
        FinishVideo();
        return;
    }
    const std::string folder = CaptureFolder();
    if (folder.empty()) {
        failed_("cannot record a video: there is no pictures folder (HOME is not set)");
        return;
    }
    const std::string path = FreeCaptureName(folder, CaptureStem(std::time(nullptr)), ".mp4");
    if (!SomeRecorderClaims(path)) {
        std::fprintf(stderr, "embrel: video recording is not available in this build\n");
        return;
    }
    std::string why;
    if (!files::MakeFolders(folder, &why)) {
        failed_("cannot record a video: cannot make " + folder + ": " + why);
        return;
    }
    const RecorderEntry* row = FindRecorder(path, &why);
    if (row) video_ = row->make(path, fps);
    if (!video_) {
        failed_("cannot record a video to " + path + (why.empty() ? "" : ": " + why));
        return;
    }
    videoPath_ = path;
    std::fprintf(stderr, "embrel: recording a video to %s; Shift+F12 stops it\n", path.c_str());
}

void Captures::FinishVideo() {
    if (!video_) return;
    std::unique_ptr<Recorder> video = std::move(video_);
    std::string error;
    if (video->Finish(&error)) {
        std::fprintf(stderr, "embrel: saved the video %s\n", videoPath_.c_str());
    } else {
        failed_(error);
    }
}

}  // namespace host
