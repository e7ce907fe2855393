// A video of the frames shown, through FFmpeg's libraries: each frame
// converted from the palette to YUV 4:2:0, encoded as it comes and written
// to one file at its time (recording_pace.h), so memory stays flat however
// long the run. The containers' rows (recorder_mp4.cpp, recorder_webm.cpp)
// say which muxer and encoder, with what settings.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "host/recorder.h"

namespace host {

struct VideoOption {
    const char* key;
    const char* value;
};

struct VideoFormat {
    const char* muxer;    // FFmpeg's name: "mp4", "webm"
    const char* suffix;   // ".mp4"
    const char* codec;    // what messages call it: "H.264"
    const char* encoder;  // FFmpeg's encoder: "libx264"
    std::span<const VideoOption> encoderOptions;
    // The muxer's, for a target it cannot seek in (a FIFO, a device).
    std::span<const VideoOption> streamingOptions;
    // The most frames a second its timestamps hold apart (0: no bound).
    int maxFps = 0;
};

// What --help says a video holds, for the containers' rows.
inline constexpr char kVideoHelp[] =
    "for a video, both in real time on a screen and frame for frame headless";

// Whether `path` (one the format's row claims) can be recorded: no %d, and
// this FFmpeg has the muxer and the encoder. `why` when not.
bool CheckVideoPath(const VideoFormat& format, const std::string& path, std::string* why);

// The recorder of one video at most `fps` frames a second (RecordingFps's),
// and at most the format's maxFps, written to OneFileName(path).
std::unique_ptr<Recorder> MakeVideoRecorder(const VideoFormat& format, const std::string& path,
                                            int fps);

}  // namespace host
