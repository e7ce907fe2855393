#include "host/sdl/refresh_gate.h"

namespace host {

bool RefreshGate::Due(int64_t now) {
    if (!started_) {
        started_ = true;
        next_ = now + interval_;
        return true;
    }
    if (now < next_ - interval_ / 2) return false;
    next_ += interval_;
    // Late by more than a slot: start again from now rather than catch up.
    if (next_ <= now) next_ = now + interval_;
    return true;
}

}  // namespace host
