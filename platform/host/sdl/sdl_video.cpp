#include "host/sdl/sdl_video.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sdl_log.h"
#include "wayland_seat.h"
#include "x11_monitors.h"

namespace host {
namespace {

bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Whether a list of drivers (SDL_VIDEODRIVER's, SDL's hint) names `driver`
// first: SDL takes a list, and the first that starts wins.
bool NamesFirst(const char* list, const char* driver) {
    const size_t n = std::strlen(driver);
    return list && SDL_strncasecmp(list, driver, n) == 0 && (list[n] == '\0' || list[n] == ',');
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
    // SDL's Wayland driver crashes where the compositor offers no seat:
    // found out first, and then X11 is used where there is one too.
    bool x11Instead = false;
    if ((driverAsked ? NamesFirst(std::getenv("SDL_VIDEODRIVER"), "wayland") : wayland && !x11) &&
        AskForWaylandSeat() == WaylandSeat::kNone) {
        if (!x11) {
            whyNot_ = "the Wayland display " + WaylandDisplayName() +
                      " offers no seat (no keyboard or pointer), which SDL's Wayland driver needs";
            return false;
        }
        std::fprintf(stderr,
                     "embrel: the Wayland display %s offers no seat (no keyboard or pointer); "
                     "the display %s is used instead\n",
                     WaylandDisplayName().c_str(), std::getenv("DISPLAY"));
        x11Instead = true;
        whyNot_ = std::string("the display ") + std::getenv("DISPLAY") + " cannot be opened";
    }
    // Only the kind of display that is named is tried: SDL would otherwise
    // go on to a Wayland socket nobody named after an X display failed.
    if (x11Instead)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11",
                                SDL_HINT_OVERRIDE);  // over the variable
    else if (!driverAsked && x11 != wayland)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
    // The quit signals stay with the host's own handlers.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // An X server that answers, where SDL's X11 driver found nothing to
        // show a window on.
        if (x11 && NamesFirst(SDL_GetHint(SDL_HINT_VIDEODRIVER), "x11") &&
            NoMonitorOnX11(std::getenv("DISPLAY")))
            whyNot_ = std::string("the display ") + std::getenv("DISPLAY") +
                      " has no monitor switched on";
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if ((!driverAsked || x11Instead) && driver &&
        (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    driver_ = driver ? driver : "";
    if (driver_ == "x11" && EnvSet("DISPLAY"))
        driver_ += std::string(" on the display ") + std::getenv("DISPLAY");
    else if (driver_ == "wayland")
        driver_ += " on the Wayland display " + WaylandDisplayName();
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
