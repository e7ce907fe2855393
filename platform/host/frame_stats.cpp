#include "frame_stats.h"

#include <ctime>

namespace host {
namespace {

// A stage under 0.1 ms a frame is said in microseconds, where three
// decimals of a millisecond would round it to a digit or two.
void Line(std::FILE* out, const char* label, int64_t ns, long frames, int64_t total) {
    const double seconds = ns / 1e9;
    const double perFrame = frames > 0 ? ns / 1e6 / frames : 0.0;
    const double share = total > 0 ? 100.0 * ns / total : 0.0;
    if (perFrame < 0.1) {
        std::fprintf(out, "  %-10s %8.3f s  %5.1f%%  %8.2f us/frame\n", label, seconds, share,
                     perFrame * 1000);
    } else {
        std::fprintf(out, "  %-10s %8.3f s  %5.1f%%  %8.3f ms/frame\n", label, seconds, share,
                     perFrame);
    }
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
    // (the GL driver's included), from the first frame to the run's end
    // (the program's own ending between its last frame and then is a few
    // hundredths of a millisecond). Only where there is a rate.
    if (cpuAtFirst < 0 || cpuAtEnd < 0 || !rated || finished <= firstPresent) return;
    const double cpuMsPerSecond = (cpuAtEnd - cpuAtFirst) / 1e6 / ((finished - firstPresent) / 1e9);
    std::fprintf(out, "  cpu        %8.1f ms of CPU a second (user + system)\n", cpuMsPerSecond);
}

}  // namespace host
