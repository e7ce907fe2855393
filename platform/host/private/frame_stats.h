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
    // The process's CPU time (user + system, every thread) just before the
    // first frame and when the run finished (at `finished`), read only
    // there: one reading costs about a tenth of a headless frame, so a
    // reading every frame would slow the run it measures.
    // -1 where the process's CPU time cannot be read (a browser's page).
    int64_t cpuAtFirst = 0;
    int64_t cpuAtEnd = 0;
    int64_t finished = 0;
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
