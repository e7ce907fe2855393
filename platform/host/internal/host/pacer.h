// The frame limiter of --max-fps: frames leave on a steady schedule,
// t0 + n * period, so rounding in the sleeps never adds up to drift; a
// frame more than a period late starts a new schedule rather than a burst.
#pragma once

#include <cstdint>
#include <functional>

namespace host {

class Pacer {
public:
    using Clock = std::function<int64_t()>;           // monotonic nanoseconds
    using Sleeper = std::function<void(int64_t ns)>;  // sleeps about that long

    // fps <= 0: no limit, Pace never sleeps.
    Pacer(int fps, Clock clock, Sleeper sleeper);

    // Called once per frame, before it is shown: waits for the frame's slot.
    // Returns the nanoseconds asked of the sleeper (0 when none).
    int64_t Pace();

    int64_t Period() const { return period_; }

private:
    int64_t period_;  // 0: no limit
    Clock clock_;
    Sleeper sleeper_;
    bool started_ = false;
    int64_t next_ = 0;  // when the next frame is due
};

}  // namespace host
