#include "recording_pace.h"

#include "host/recorder.h"

namespace host {
namespace {

constexpr int64_t kSecond = 1'000'000'000;

}  // namespace

int RecordingFps(int fps) {
    return fps > 0 ? fps : 60;
}

int64_t FrameExactTime(int64_t n, int fps) {
    // n * 10^9 / fps without the product, which a long run would overflow.
    const int64_t rate = RecordingFps(fps);
    return n / rate * kSecond + n % rate * kSecond / rate;
}

RecordingPace::RecordingPace(int fps) : fps_(RecordingFps(fps)) {}

int64_t RecordingPace::SlotOf(int64_t ns) {
    if (lastSlot_ < 0) {
        first_ = last_ = ns;
    } else if (ns < last_) {
        ns = last_;  // a clock that went back counts as no time
    }
    if (ns - last_ > kLongestHold) skipped_ += ns - last_ - kLongestHold;
    last_ = ns;
    const int64_t elapsed = ns - first_ - skipped_;
    // Whole seconds and the rest, so that nothing overflows.
    const int64_t seconds = elapsed / kSecond, rest = elapsed % kSecond;
    int64_t slot = 0;
    if (lastSlot_ >= 0) {
        // Where the frame is, in eighths of a slot: elapsed * fps / 10^9 * 8.
        const int64_t eighths = seconds * fps_ * 8 + rest * fps_ * 8 / kSecond;
        if (eighths < lastSlot_ * 8 + 2) return -1;
        slot = eighths < lastSlot_ * 8 + 15
                   ? lastSlot_ + 1
                   : seconds * fps_ + (rest * fps_ + kSecond / 2) / kSecond;
    }
    lastSlot_ = slot;
    return slot;
}

}  // namespace host
