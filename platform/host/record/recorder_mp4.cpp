// --record x.mp4: H.264 in MP4, what players, browsers and sharing sites
// take. x264's "veryfast" preset keeps up with 60 frames a second on two
// cores and makes files about the size of its default (and twice as slow)
// one, at the same quality (CRF 23); yuv420p is the form every decoder
// reads.
#include "host/record_path.h"
#include "host/recorder.h"
#include "video_recorder.h"

namespace host {
namespace {

const VideoOption kX264[] = {{"preset", "veryfast"}, {"crf", "23"}};
// A FIFO cannot take the index written at the end: fragments carry their own.
const VideoOption kFragmented[] = {{"movflags", "frag_keyframe+empty_moov+default_base_moof"}};
const VideoFormat kMp4 = {"mp4", ".mp4", "H.264", "libx264", kX264, kFragmented};

}  // namespace

extern const RecorderEntry kMp4Recorder = {
    "mp4",
    "a path ending in .mp4 (an H.264 video)",
    "PATH.mp4 (H.264)",
    kVideoHelp,
    [](const std::string& path) { return HasSuffix(path, kMp4.suffix); },
    [](const std::string& path, std::string* why) { return CheckVideoPath(kMp4, path, why); },
    [](const std::string& path, int fps) { return MakeVideoRecorder(kMp4, path, fps); },
};

}  // namespace host
