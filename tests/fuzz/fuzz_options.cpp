// The host option parser on any command line (the input's lines are the
// arguments; the first is also tried as XSCREENSAVER_WINDOW), and the
// per-frame file names of a recording path checked against what printf
// makes of its file name as a format, the folders before it taken as they
// are written.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/record_path.h"
#include "host/recorder.h"
#include "host_options.h"

namespace {

void CheckFrameNames(const std::string& path) {
    host::FrameFileName name;
    if (!name.Parse(path, nullptr)) return;
    // Parse accepted it, so the file name is one %d among literal text and
    // %%: a format printf may be given.
    const size_t start = host::FileNameStart(path);
    const std::string folders = path.substr(0, start);
    const std::string format = path.substr(start);
    for (int n : {0, 1, 7, 42, 12345, -1, -99, INT_MAX, INT_MIN}) {
        std::vector<char> buffer(format.size() + 160);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        const int length = std::snprintf(buffer.data(), buffer.size(), format.c_str(), n);
#pragma GCC diagnostic pop
        const std::string printed =
            folders + std::string(buffer.data(), length < 0 ? 0 : static_cast<size_t>(length));
        const std::string ours = name.For(n);
        if (ours != printed) {
            std::fprintf(stderr, "frame %d of '%s': '%s', printf makes '%s'\n", n, path.c_str(),
                         ours.c_str(), printed.c_str());
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n' || c == '\0') {
            args.emplace_back();
        } else {
            args.back() += c;
        }
    }
    const embrel::ParsedCommandLine parsed = embrel::ParseHostOptions(args);
    using Action = embrel::ParsedCommandLine::Action;
    if (parsed.action == Action::kUsageError && parsed.error.empty()) std::abort();
    if (parsed.action == Action::kRun && !parsed.options.record.empty() &&
        !host::CheckRecordPath(parsed.options.record, nullptr)) {
        std::abort();  // a recording path the host would refuse got through
    }
    const host::Options& o = parsed.options;
    if (parsed.action == Action::kRun && o.LentWindow() &&
        (o.headless || o.windowed || o.fullscreen || o.monitor != 0 ||
         (o.root && o.windowId != 0))) {
        std::abort();  // two screens at once got through
    }
    // The first line as XSCREENSAVER_WINDOW: the command line's choice stands.
    embrel::ParsedCommandLine withEnvironment = parsed;
    embrel::TakeScreensaverWindow(args[0].c_str(), &withEnvironment);
    if (withEnvironment.action == Action::kUsageError && withEnvironment.error.empty())
        std::abort();
    if (o.windowId != 0 && withEnvironment.options.windowId != o.windowId) std::abort();
    // A screen of Embrel's own, or none, is not traded for the variable's.
    if ((o.headless || o.windowed || o.fullscreen || o.monitor != 0) &&
        withEnvironment.options.windowId != o.windowId)
        std::abort();
    if (withEnvironment.options.windowId > 0xFFFFFFFFul) std::abort();
    for (const std::string& arg : args) CheckFrameNames(arg);
    return 0;
}
