// --record PATH: which of this build's recorders (recorder.h) takes a path.
#include <string>

#include "host/host.h"
#include "host/recorder.h"

// A build without recorders says so; its preset may say why instead.
#ifndef EMBREL_NO_RECORDING
#define EMBREL_NO_RECORDING "recording is not available in this build"
#endif

namespace host {
namespace {

void Say(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

}  // namespace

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
