// F12 and Shift+F12: the frame on the screen as an indexed PNG under the
// pictures folder's Embrel/, and a video of the frames from one press to
// the next under the videos folder's, named by the date and time and never
// over a file that is already there. The video comes from the recorders' table, as
// --record's does, so it is whatever this build records a .mp4 path with.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "host/colour.h"
#include "host/recorder.h"
#include "host/sdl/notice.h"
#include "host/sdl/screen_memory.h"

namespace host {

// "embrel-2024-05-01-12-30-05", from the local time `when`.
std::string CaptureStem(std::time_t when);

// The first of FOLDER/STEM.EXT, FOLDER/STEM-2.EXT, ... that nothing has
// taken yet (`ext` with its dot).
std::string FreeCaptureName(const std::string& folder, const std::string& stem,
                            const std::string& ext);

// Writes the frame (width x height bytes, rows `pitch` apart) as an 8-bit
// indexed PNG whose PLTE is the 256 `palette` entries, so every pixel reads
// back as its value, at the first free name for `stem` in `folder`, whole
// or not at all. `path` gets the name; false with `error` set.
bool SaveScreenshot(const std::string& folder, const std::string& stem, const uint8_t* pixels,
                    int pitch, int width, int height, const Colour* palette, std::string* path,
                    std::string* error);

// The screen keys' captures of one run. What they did is said on stderr,
// and handed on to `notice` to be said on the screen (a running video as
// its mark); what could not be written goes to `failed`, the host's
// OutputFailed (the run then ends with status 1), and to the screen too.
class Captures {
public:
    // `recording` is --record's path ("" for none): while it runs,
    // Shift+F12 starts no other.
    Captures(std::string recording, Notice& notice, std::function<void(const std::string&)> failed);

    // Every frame presented, at `ns` (Host::Now): its palette kept for a
    // screenshot, the frame given to a video that runs, which keeps real time.
    void NoteFrame(const ScreenMemory& screen, const Colour* palette, int64_t ns);
    // F12: `screen` through the last presented palette.
    void SaveScreenshotNow(const ScreenMemory& screen);
    // Shift+F12: a video at `fps` frames a second starts, or the one that
    // runs is completed.
    void StartOrStopVideo(int fps);
    // Completes the video that runs, if any (also at the run's end).
    void FinishVideo();
    bool VideoRunning() const { return video_ != nullptr; }

private:
    // What could not be written: the host's failure, and said on the screen.
    void Failed(const std::string& error);

    const std::string recording_;
    Notice& notice_;
    const std::function<void(const std::string&)> failed_;
    bool framesSeen_ = false;
    Colour shownPalette_[256] = {};
    std::unique_ptr<Recorder> video_;
    std::string videoPath_;
    bool recordingSaid_ = false;
};

}  // namespace host
