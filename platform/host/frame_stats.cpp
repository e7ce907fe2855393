#include "frame_stats.h"

#include <ctime>

namespace host {
namespace {

void Line(std::FILE* out, const char* label, int64_t ns, long frames, int64_t total) {
    const double seconds = ns / 1e9;
    const double perFrame = frames > 0 ? ns / 1e6 / frames : 0.0;
    const double share = total > 0 ? 100.0 * ns / total : 0.0;
    std::fprintf(out, "  %-10s %8.3f s  %5.1f%%  %8.3f ms/frame\n", label, seconds, share,
                 perFrame);
}

}  // namespace

int64_t FrameStats::CpuNow() {
    timespec ts{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts) != 0) return -1;
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void FrameStats::Print(std::FILE* out) const {
    const int64_t elapsed = frames > 0 ? lastPresentEnd - firstPresent : 0;
    const double seconds = elapsed / 1e9;
    // The first frame opens the interval, so the rate counts the ones after it.
    const double fps = seconds > 0 ? (frames - 1) / seconds : 0.0;
    std::fprintf(out, "embrel: %ld frames in %.3f s, %.1f frames/s (start-up %.3f s)\n", frames,
                 seconds, fps, frames > 0 ? (firstPresent - created) / 1e9 : 0.0);
    Line(out, "drawing", drawing, frames, elapsed);
    Line(out, "pacing", pacing, frames, elapsed);
    if (recordingRow) Line(out, "recording", recording, frames, elapsed);
    Line(out, "scan-out", scanOut, frames, elapsed);
    // What the run cost the machine: CPU time a second of it, all threads
    // (the GL driver's included).
    if (cpuAtFirst < 0 || cpuAtLast < 0) return;
    const double cpuMsPerSecond = seconds > 0 ? (cpuAtLast - cpuAtFirst) / 1e6 / seconds : 0.0;
    std::fprintf(out, "  cpu        %8.1f ms of CPU a second (user + system)\n", cpuMsPerSecond);
}

}  // namespace host
