// SDL's video on the display the environment names: started at the first
// need, and only on a real display. SDL could fall back to a driver that
// shows nothing (or take over a console); that happens only when
// SDL_VIDEODRIVER asks for it.
#pragma once

#include <string>

namespace host {

class SdlVideo {
public:
    // Starts SDL's video at the first call; false (WhyNot says why) when no
    // display can be had. `lentWindow`: the screen is another program's X
    // window, so only X11 will do.
    bool Start(bool lentWindow);
    bool Up() const { return up_; }
    // The driver SDL runs on and the display it opened ("x11 on the display
    // :0"); "none" before Start or where it failed.
    const std::string& Driver() const { return driver_; }
    bool OnWayland() const { return up_ && driver_.rfind("wayland", 0) == 0; }
    // Why Start failed: which display could not be had.
    const std::string& WhyNot() const { return whyNot_; }
    // Once, the line before the failure reports: what could not be had,
    // and how to run without a display.
    void Explain();
    // At the end of the host, where the video was up.
    void Quit();

private:
    bool tried_ = false;
    bool up_ = false;
    bool explained_ = false;
    std::string whyNot_;
    std::string driver_ = "none";
};

}  // namespace host
