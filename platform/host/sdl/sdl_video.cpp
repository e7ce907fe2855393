#include "host/sdl/sdl_video.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sdl_log.h"

namespace host {
namespace {

bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

bool SdlVideo::Start(bool lentWindow) {
    if (tried_) return up_;
    tried_ = true;
    const bool driverAsked = EnvSet("SDL_VIDEODRIVER");
    const bool x11 = EnvSet("DISPLAY");
    bool wayland = EnvSet("WAYLAND_DISPLAY");
    if (lentWindow && !driverAsked) {
        // Another program's window is an X window: only X11 is tried.
        if (!x11) {
            whyNot_ =
                "drawing into another program's window needs an X11 display, and DISPLAY "
                "is not set";
            return false;
        }
        wayland = false;
    }
    if (driverAsked) {
        whyNot_ = std::string("the SDL video driver ") + std::getenv("SDL_VIDEODRIVER") +
                  " cannot be started";
    } else if (x11 && wayland) {
        whyNot_ = std::string("neither the display ") + std::getenv("DISPLAY") +
                  " nor the Wayland display " + std::getenv("WAYLAND_DISPLAY") + " can be opened";
    } else if (x11) {
        whyNot_ = std::string("the display ") + std::getenv("DISPLAY") + " cannot be opened";
    } else if (wayland) {
        whyNot_ = std::string("the Wayland display ") + std::getenv("WAYLAND_DISPLAY") +
                  " cannot be opened";
    } else {
        whyNot_ = "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)";
        return false;
    }
    RouteSdlMessages();
    // Only the kind of display that is named is tried: SDL would otherwise
    // go on to a Wayland socket nobody named after an X display failed.
    if (!driverAsked && x11 != wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
    // The quit signals stay with the host's own handlers.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driverAsked && driver &&
        (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    up_ = true;
    return true;
}

void SdlVideo::Explain() {
    if (explained_ || up_) return;
    explained_ = true;
    std::fprintf(stderr,
                 "embrel: %s; to run without a display use --headless (and --record PATH to "
                 "keep the frames)\n",
                 whyNot_.c_str());
}

void SdlVideo::Quit() {
    if (up_) SDL_Quit();
}

}  // namespace host
