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
    // The first frame opens the interval, so the rate counts the ones after
    // it: a run of one frame has none, and no rate is said.
    const bool rated = frames > 1 && seconds > 0;
    std::fprintf(out, "embrel: %ld %s in %.3f s", frames, frames == 1 ? "frame" : "frames",
                 seconds);
    if (rated) std::fprintf(out, ", %.1f frames/s", (frames - 1) / seconds);
    if (frames > 0) std::fprintf(out, " (start-up %.3f s)", (firstPresent - created) / 1e9);
    std::fputc('\n', out);
    if (frames == 0) return;  // no frame for the rows to be shares of
    Line(out, "drawing", drawing, frames, elapsed);
    Line(out, "pacing", pacing, frames, elapsed);
    if (recordingRow) Line(out, "recording", recording, frames, elapsed);
    Line(out, "scan-out", scanOut, frames, elapsed);
    // What the run cost the machine: CPU time a second of it, all threads
    // (the GL driver's included).
    // Over the same interval as the rate, so only where there is one.
    if (cpuAtFirst < 0 || cpuAtLast < 0 || !rated) return;
    const double cpuMsPerSecond = (cpuAtLast - cpuAtFirst) / 1e6 / seconds;
    std::fprintf(out, "  cpu        %8.1f ms of CPU a second (user + system)\n", cpuMsPerSecond);
}

}  // namespace host
