// --stats: where a run's time went, summed at each present.
#pragma once

#include <cstdint>
#include <cstdio>

namespace host {

struct FrameStats {
    long frames = 0;
    int64_t created = 0;       // when the host was made
    int64_t firstPresent = 0;  // when the first frame arrived
    int64_t lastPresentEnd = 0;
    int64_t drawing = 0;  // in the program between presents
    int64_t pacing = 0;
    int64_t recording = 0;
    int64_t scanOut = 0;
    // The process's CPU time (user + system, every thread) at the first
    // frame and at the end of the last one.
    // -1 where the process's CPU time cannot be read (a browser's page).
    int64_t cpuAtFirst = 0;
    int64_t cpuAtLast = 0;
    // False in a build without recorders: --record is refused there, so a
    // recording row would only ever say zero.
    bool recordingRow = true;

    // The process's CPU time so far, in nanoseconds; -1 where there is no
    // such clock.
    static int64_t CpuNow();
    // One short block on `out`, without the rows that do not apply; times
    // are nanoseconds.
    void Print(std::FILE* out) const;
};

}  // namespace host
