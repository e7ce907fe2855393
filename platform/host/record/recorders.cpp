// --record PATH: which of this build's recorders (recorder.h) takes a path,
// and what --help says of them.
#include <cstring>
#include <string>
#include <vector>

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

// "record what is shown: " and each row's paths with what they hold, rows
// next to each other that hold the same sharing the words ("PATH.mp4 (H.264)
// or PATH.webm (VP9) for a video"), the last after ", or ".
std::string ComposeRecordHelp() {
    const auto rows = CompiledRecorders();
    if (rows.empty()) return EMBREL_NO_RECORDING;
    std::vector<std::string> kinds;
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string kind = rows[i]->helpPaths;
        while (i + 1 < rows.size() && std::strcmp(rows[i + 1]->help, rows[i]->help) == 0)
            kind += std::string(" or ") + rows[++i]->helpPaths;
        kinds.push_back(kind + " " + rows[i]->help);
    }
    std::string text = "record what is shown: ";
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (i > 0) text += i + 1 < kinds.size() ? ", " : ", or ";
        text += kinds[i];
    }
    return text +
           "; a file already of that name is replaced. In the file name (never its folders) %% "
           "stands for one %";
}

}  // namespace

bool Recorder::Fail(std::string* error, const std::string& path, const std::string& reason) {
    failed_ = true;
    *error = "cannot write " + path + ": " + reason;
    return false;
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

const char* RecordHelp() {
    static const std::string text = ComposeRecordHelp();
    return text.c_str();
}

}  // namespace host
