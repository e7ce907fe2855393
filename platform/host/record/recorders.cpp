// --record PATH: the table of this build's recorders (recorder.h), and
// which of them takes a path.
#include <iterator>
#include <string>

#include "host/host.h"
#include "host/recorder.h"

// A build without recorders says so; its preset may say why instead.
#ifndef EMBREL_NO_RECORDING
#define EMBREL_NO_RECORDING "recording is not available in this build"
#endif

namespace host {
namespace {

// A row each, under its name in the preset's EMBREL_RECORDERS
// (EMBREL_RECORDER_GIF ...). A path goes to the first row that claims it:
// the suffixes come before png's %d.
const RecorderEntry* const kRecorders[] = {
#if EMBREL_RECORDER_GIF
    &kGifRecorder,
#endif
#if EMBREL_RECORDER_MP4
    &kMp4Recorder,
#endif
#if EMBREL_RECORDER_WEBM
    &kWebmRecorder,
#endif
#if EMBREL_RECORDER_PNG
    &kPngRecorder,
#endif
    nullptr,  // only ends the list, so that a build without recorders has one
};

void Say(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

}  // namespace

bool Recorder::Fail(std::string* error, const std::string& path, const std::string& reason) {
    failed_ = true;
    *error = "cannot write " + path + ": " + reason;
    return false;
}

std::span<const RecorderEntry* const> CompiledRecorders() {
    return {kRecorders, std::size(kRecorders) - 1};
}

const RecorderEntry* FindRecorder(const std::string& path, std::string* why) {
    if (path.empty()) {
        Say(why, "the path is empty");
        return nullptr;
    }
    const auto rows = CompiledRecorders();
    if (rows.empty()) {
        Say(why, EMBREL_NO_RECORDING);
        return nullptr;
    }
    for (const RecorderEntry* row : rows) {
        if (!row->claims(path)) continue;
        return row->check(path, why) ? row : nullptr;
    }
    std::string kinds;
    for (const RecorderEntry* row : rows) {
        if (!kinds.empty()) kinds += ", or ";
        kinds += row->takes;
    }
    Say(why, "the path is not " + kinds);
    return nullptr;
}

bool CheckRecordPath(const std::string& path, std::string* why) {
    return FindRecorder(path, why) != nullptr;
}

}  // namespace host
