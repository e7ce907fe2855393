#include "host/sdl/captures.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/output_file.h"
#include "host/indexed_png.h"
#include "host/record_path.h"
#include "host/sdl/user_dirs.h"

namespace host {
namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Embrel/ in the user's folder `folder` (pictures or videos), "" without one.
std::string EmbrelIn(const std::string& folder) {
    return folder.empty() ? "" : folder + "/Embrel";
}

// "NAME in FOLDER": where a capture went, the name first.
std::string WentTo(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return path;
    return path.substr(slash + 1) + " in " + path.substr(0, slash);
}

bool SomeRecorderClaims(const std::string& path) {
    for (const RecorderEntry* row : CompiledRecorders()) {
        if (row->claims(path)) return true;
    }
    return false;
}

// One attempt at `path`: false with `error`, and `taken` when the name was
// taken by someone else meanwhile.
bool WriteAt(const std::string& path, const uint8_t* pixels, int pitch, int width, int height,
             const Colour* palette, std::string* error, bool* taken) {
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

bool SaveScreenshot(const std::string& folder, const std::string& stem, const uint8_t* pixels,
                    int pitch, int width, int height, const Colour* palette, std::string* path,
                    std::string* error) {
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

Captures::Captures(std::string recording, Notice& notice,
                   std::function<void(const std::string&)> failed)
    : recording_(std::move(recording)), notice_(notice), failed_(std::move(failed)) {}

void Captures::Failed(const std::string& error) {
    failed_(error);
    notice_.Say(error);
}

void Captures::NoteFrame(const ScreenMemory& screen, const Colour* palette, int64_t ns) {
    framesSeen_ = true;
    std::memcpy(shownPalette_, palette, sizeof shownPalette_);
    if (!video_ || screen.bits == nullptr) return;
    std::string error;
    if (!video_->Write(screen.bits, screen.pitch, screen.width, screen.height, palette, ns,
                       &error)) {
        video_.reset();
        notice_.RecordingStopped();
        Failed(error);
    }
}

void Captures::SaveScreenshotNow(const ScreenMemory& screen) {
    if (!framesSeen_ || screen.bits == nullptr) {
        const char* said = "no frame has been shown yet, so there is no screenshot";
        std::fprintf(stderr, "embrel: %s\n", said);
        notice_.Say(said);
        return;
    }
    const std::string folder = EmbrelIn(PicturesFolder());
    if (folder.empty()) {
        Failed("cannot save a screenshot: there is no pictures folder (HOME is not set)");
        return;
    }
    std::string path, error;
    if (!SaveScreenshot(folder, CaptureStem(std::time(nullptr)), screen.bits, screen.pitch,
                        screen.width, screen.height, shownPalette_, &path, &error)) {
        Failed("cannot save a screenshot: " + error);
        return;
    }
    std::fprintf(stderr, "embrel: saved the screenshot %s\n", path.c_str());
    notice_.Say("saved " + WentTo(path));
}

void Captures::StartOrStopVideo(int fps) {
    if (!recording_.empty()) {
        const std::string said = "a recording is already running (--record " + recording_ +
                                 "); Shift+F12 starts no other";
        // Once on stderr; on the screen at every press, which looks for an answer there.
        if (!recordingSaid_) std::fprintf(stderr, "embrel: %s\n", said.c_str());
        recordingSaid_ = true;
        notice_.Say(said);
        return;
    }
    if (video_) {
        FinishVideo();
        return;
    }
    const std::string folder = EmbrelIn(VideosFolder());
    if (folder.empty()) {
        Failed("cannot record a video: there is no videos folder (HOME is not set)");
        return;
    }
    const std::string path = FreeCaptureName(folder, CaptureStem(std::time(nullptr)), ".mp4");
    // The name is the file itself, never a pattern: a '%' in the
    // videos folder's path (or in the name) stands as it is.
    const std::string pattern = LiteralRecordPath(path);
    if (!SomeRecorderClaims(pattern)) {
        const char* said = "video recording is not available in this build";
        std::fprintf(stderr, "embrel: %s\n", said);
        notice_.Say(said);
        return;
    }
    std::string why;
    if (!files::MakeFolders(folder, &why)) {
        Failed("cannot record a video: cannot make " + folder + ": " + why);
        return;
    }
    const RecorderEntry* row = FindRecorder(pattern, &why);
    if (row) video_ = row->make(pattern, fps);
    if (!video_) {
        Failed("cannot record a video to " + path + (why.empty() ? "" : ": " + why));
        return;
    }
    videoPath_ = path;
    std::fprintf(stderr, "embrel: recording a video to %s; Shift+F12 stops it\n", path.c_str());
    notice_.RecordingStarted();
}

void Captures::FinishVideo() {
    if (!video_) return;
    std::unique_ptr<Recorder> video = std::move(video_);
    notice_.RecordingStopped();
    std::string error;
    if (!video->Finish(&error)) {
        Failed(error);
        return;
    }
    const std::string saved = video->SavedAs();
    if (saved.empty()) {
        // Stopped (or the run ended) before a frame reached it: no file.
        const char* said = "nothing was recorded: the video stopped before a frame reached it";
        std::fprintf(stderr, "embrel: %s\n", said);
        notice_.Say("nothing was recorded");
        return;
    }
    // Another instance may have saved its video under the same name.
    const std::string taken =
        saved == videoPath_ ? "" : " (" + videoPath_ + " was taken meanwhile)";
    std::fprintf(stderr, "embrel: saved the video %s%s\n", saved.c_str(), taken.c_str());
    notice_.Say("saved the video " + WentTo(saved));
}

}  // namespace host
