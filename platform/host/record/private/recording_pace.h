// Where a recording puts a frame: its slot on the recording's timeline, one
// slot each 1 / fps seconds from the first frame. A frame takes the slot
// after the last frame's while that lies less than 7/8 of a slot before
// its time, so frames paced at the rate keep a slot each whatever their
// phase against the slots and their jitter; a later one takes the slot
// nearest its time, the frame before held meanwhile for as long as it was
// shown, up to a second (a process that was stopped, a suspended job or a
// debugger, shows a pause of a second rather than a video of the hours it
// stood still). A frame less than a quarter of a slot past the last
// frame's slot is beyond the rate and dropped. So a slot lies at most 7/8
// of one before its frame's time and 3/4 after it.
#pragma once

#include <cstdint>

namespace host {

class RecordingPace {
public:
    // At `fps` slots a second (RecordingFps's: 0 is 60).
    explicit RecordingPace(int fps);

    // The slot of a frame shown at `ns` (a monotonic clock's nanoseconds),
    // from 0 for the first; -1 when it is dropped.
    int64_t SlotOf(int64_t ns);
    // The last slot given, -1 before the first.
    int64_t LastSlot() const { return lastSlot_; }
    int Fps() const { return static_cast<int>(fps_); }

    // The longest a frame holds on the timeline.
    static constexpr int64_t kLongestHold = 1'000'000'000;

private:
    int64_t fps_;
    int64_t first_ = 0;    // the first frame's time
    int64_t last_ = 0;     // the last frame's time, kept or not
    int64_t skipped_ = 0;  // the time cut from holds longer than the longest
    int64_t lastSlot_ = -1;
};

}  // namespace host
