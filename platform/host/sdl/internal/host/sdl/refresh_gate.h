// Scan-out at the display's refresh instead of per copy: a frame is put on
// the screen when its refresh slot has come. Slots follow a steady
// schedule with half a slot of slack, so a frame paced at the refresh rate
// is never dropped for arriving a fraction of a millisecond early.
#pragma once

#include <cstdint>

namespace host {

class RefreshGate {
public:
    explicit RefreshGate(int64_t interval = 1'000'000'000 / 60) : interval_(interval) {}
    void SetInterval(int64_t interval) { interval_ = interval > 0 ? interval : interval_; }
    // Whether to present now; true starts the next slot. The first call is always due.
    bool Due(int64_t now);
    // Forget the schedule (a new screen): the next frame is shown at once.
    void Reset() { started_ = false; }

private:
    int64_t interval_;
    bool started_ = false;
    int64_t next_ = 0;
};

}  // namespace host
