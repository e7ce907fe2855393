// What a screen key did, said on the screen where the user looks: "saved
// embrel-....png in FOLDER" for about three seconds after F12, a recording
// mark with its running time while a Shift+F12 video records, where the
// video went when it stops, and what could not be written. Captures says
// it here (as well as on stderr); the scan-out draws it over what it
// presents (scan_out.h), in the hint's place (PlaceHint's rule). While it
// shows, the keys' hint gives way to it. A lent window (screensaver mode)
// never gets one: its screen keys are not the host's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/rect.h"
#include "host/sdl/bitmap_font.h"
#include "host/sdl/hint_place.h"

namespace host {

class Notice {
public:
    // What a key did, in a few words (no "embrel: "): shown from the first
    // picture after it for about three seconds. A new one takes the last
    // one's place.
    void Say(const std::string& text);
    // A video records from the next picture on (the mark and its running
    // time) until it stops.
    void RecordingStarted();
    void RecordingStopped();
    // What was said last, until its time is over, and whether the mark is up.
    const std::string& Message() const { return message_; }
    bool Recording() const { return recording_; }

    // Where the line goes over a window of `outWidth` x `outHeight` whose
    // picture lies at `picture`, at `now` (Host::Now): none while there is
    // nothing to say or no room for it. A message too long for the window
    // loses its middle.
    std::optional<HintPlace> Place(const Rect& picture, int outWidth, int outHeight, int64_t now);
    // The line's picture as the last Place drew it, and what it says
    // ("REC 0:07", "saved ...", or both), for the tests.
    const TextPicture& Text() const { return text_; }
    const std::string& Line() const { return line_; }
    // Changes (from 1) whenever Text does, so a scan-out knows to draw it
    // anew.
    uint64_t Serial() const { return serial_; }
    // The scan-out cannot draw it: nothing more is shown.
    void GiveUp() { givenUp_ = true; }

private:
    // The line at `now`, cut to fit `width` pixels.
    std::string Compose(int64_t now, int width) const;

    std::string message_;
    bool messagePending_ = false;
    int64_t messageUntil_ = 0;
    bool recording_ = false;
    int64_t recordingSince_ = -1;  // from the first picture that shows the mark
    bool givenUp_ = false;
    std::string line_;
    TextPicture text_;
    uint64_t serial_ = 0;
};

// "0:07", "12:30", "1:02:03": a running time of `ns` nanoseconds.
std::string RunningTime(int64_t ns);

}  // namespace host
