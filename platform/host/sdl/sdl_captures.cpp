// F12 and Shift+F12: the frame on the screen as an indexed PNG, and a video
// of the frames from one press to the next, both under the pictures
// folder's Embrel/. The video comes from the recorders' table, as --record's
// does, so it is whatever this build records a .mp4 path with.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "capture_files.h"
#include "files/output_file.h"
#include "sdl_host_impl.h"
#include "user_dirs.h"

namespace host {
namespace {

// An empty result means there is no pictures folder; appending to it anyway would give "/Embrel"
// at the file system's root.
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

}  // namespace

// The palette must hold at least as many entries as shownPalette_, since that size decides how
// much is copied.
void SdlHost::NoteFrame(const PALETTEENTRY* palette) {
    // Kept even when no video is running: a later screenshot needs the colours that belong to the
    // indexed pixels.
    std::memcpy(shownPalette_.data(), palette, sizeof(PALETTEENTRY) * shownPalette_.size());
    if (!video_ || ScreenBits() == nullptr) return;
    std::string error;
    if (!video_->Write(ScreenBits(), ScreenPitch(), ModeWidth(), ModeHeight(), palette, &error)) {
        // A failed write ends the video without Finish; with video_ empty, later frames skip it
        // and the next Shift+F12 starts a new one.
        video_.reset();
        OutputFailed(error);
    }
}

void SdlHost::SaveScreenshotNow() {
    if (FramesShown() == 0 || ScreenBits() == nullptr) {
        std::fprintf(stderr, "embrel: no frame has been shown yet, so there is no screenshot\n");
        return;
    }
    const std::string folder = CaptureFolder();
    if (folder.empty()) {
        OutputFailed("cannot save a screenshot: there is no pictures folder (HOME is not set)");
        return;
    }
    std::string path, error;
    if (!SaveScreenshot(folder, CaptureStem(std::time(nullptr)), ScreenBits(), ScreenPitch(),
                        ModeWidth(), ModeHeight(), shownPalette_.data(), &path, &error)) {
        OutputFailed("cannot save a screenshot: " + error);
        return;
    }
    std::fprintf(stderr, "embrel: saved the screenshot %s\n", path.c_str());
}

void SdlHost::StartOrStopVideo() {
    if (!options().record.empty()) {
        if (!recordingSaid_) {
            recordingSaid_ = true;
            std::fprintf(stderr,
                         "embrel: a recording is already running (--record %s); Shift+F12 starts "
                         "no other\n",
                         options().record.c_str());
        }
        return;
    }
    if (video_) {
        FinishBackendOutputs();  // the video is the one output of the backend's own
        return;
    }
    const std::string folder = CaptureFolder();
    if (folder.empty()) {
        OutputFailed("cannot record a video: there is no pictures folder (HOME is not set)");
        return;
    }
    const std::string path = FreeCaptureName(folder, CaptureStem(std::time(nullptr)), ".mp4");
    if (!SomeRecorderClaims(path)) {
        std::fprintf(stderr, "embrel: video recording is not available in this build\n");
        return;
    }
    std::string why;
    if (!files::MakeFolders(folder, &why)) {
        OutputFailed("cannot record a video: cannot make " + folder + ": " + why);
        return;
    }
    const RecorderEntry* row = FindRecorder(path, &why);
    if (row) video_ = row->make(path, VideoFps());
    if (!video_) {
        OutputFailed("cannot record a video to " + path + (why.empty() ? "" : ": " + why));
        return;
    }
    videoPath_ = path;
    std::fprintf(stderr, "embrel: recording a video to %s; Shift+F12 stops it\n", path.c_str());
}

void SdlHost::FinishBackendOutputs() {
    if (!video_) return;
    // Moved out first, so video_ is already empty while Finish runs and when a failure is
    // reported; a second call then returns at once. The recorder itself is destroyed on return,
    // whether or not Finish succeeded.
    std::unique_ptr<Recorder> video = std::move(video_);
    std::string error;
    if (video->Finish(&error)) {
        std::fprintf(stderr, "embrel: saved the video %s\n", videoPath_.c_str());
    } else {
        OutputFailed(error);
    }
}

}  // namespace host
