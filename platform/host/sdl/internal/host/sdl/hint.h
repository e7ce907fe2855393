// How to leave and which keys there are: the screen shows it for a few
// seconds from the first picture, where the user looks whatever stdout and
// stderr are (a full-screen window hides the terminal it was started
// from), and a terminal gets one line of it besides. The scan-out draws it
// over what it presents (scan_out.h). A lent window (screensaver mode)
// never gets one.
#pragma once

#include <cstdint>
#include <optional>

#include "host/rect.h"
#include "host/sdl/bitmap_font.h"
#include "host/sdl/hint_place.h"

namespace host {

class Hint {
public:
    // At the first screen of a window of ours: the line when stderr is a
    // `terminal`, and the hint waits for the first picture. Once a run.
    void Start(bool terminal);
    // Where the hint goes over a window of `outWidth` x `outHeight` whose
    // picture lies at `picture`, at `now` (Host::Now): none while it is not
    // up, once its time is over, or where there is no room. The first call
    // while it waits starts its time.
    std::optional<HintPlace> Place(const Rect& picture, int outWidth, int outHeight, int64_t now);
    // Its picture, drawn at the first Place that shows it.
    const TextPicture& Text() const { return text_; }
    // Not shown again: its time is over, or the scan-out could not draw it
    // (GiveUp). What the scan-out drew it with may go.
    bool Over() const { return phase_ == Phase::kDone; }
    void GiveUp() { phase_ = Phase::kDone; }

private:
    enum class Phase { kNone, kPending, kShowing, kDone };
    Phase phase_ = Phase::kNone;
    int64_t until_ = 0;
    TextPicture text_;
};

}  // namespace host
