// --record x.webm: VP9 in WebM, which browsers play natively. libvpx in its
// real-time mode at its fastest setting keeps up with 60 frames a second;
// CRF 32 (with no bit rate cap) is the quality libvpx recommends for this
// size.
#include "host/record_path.h"
#include "host/recorder.h"
#include "video_recorder.h"

namespace host {
namespace {

const VideoOption kVp9[] = {
    {"deadline", "realtime"}, {"cpu-used", "8"}, {"crf", "32"}, {"b", "0"}, {"row-mt", "1"}};
// WebM's timestamps are whole milliseconds: above 1000 frames a second
// frames would share them.
const VideoFormat kWebm = {"webm", ".webm", "VP9", "libvpx-vp9", kVp9, {}, 1000};

}  // namespace

extern const RecorderEntry kWebmRecorder = {
    "webm",
    "a path ending in .webm (a VP9 video)",
    "PATH.webm (VP9)",
    kVideoHelp,
    [](const std::string& path) { return HasSuffix(path, kWebm.suffix); },
    [](const std::string& path, std::string* why) { return CheckVideoPath(kWebm, path, why); },
    [](const std::string& path, int fps) { return MakeVideoRecorder(kWebm, path, fps); },
};

}  // namespace host
