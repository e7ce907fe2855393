#include "host/pacer.h"

#include <utility>

namespace host {

Pacer::Pacer(int fps, Clock clock, Sleeper sleeper)
    : period_(fps > 0 ? 1'000'000'000LL / fps : 0),
      clock_(std::move(clock)),
      sleeper_(std::move(sleeper)) {}

int64_t Pacer::Pace() {
    if (period_ == 0) return 0;
    const int64_t now = clock_();
    if (!started_) {
        // The first frame goes at once and starts the schedule.
        started_ = true;
        next_ = now + period_;
        return 0;
    }
    if (now < next_) {
        const int64_t wait = next_ - now;
        sleeper_(wait);
        next_ += period_;
        return wait;
    }
    if (now - next_ >= period_) {
        // More than a frame late (a stall, a dragged window): start a new
        // schedule instead of rushing out the missed frames in a burst.
        next_ = now + period_;
    } else {
        next_ += period_;
    }
    return 0;
}

}  // namespace host
