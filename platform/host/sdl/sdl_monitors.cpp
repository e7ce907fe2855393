// The monitors SDL knows, and the screen's window on one of them: full
// screen over the whole monitor, or a window that lies on it wholly.
#include <cstdio>

#include "host/sdl/monitor_choice.h"
#include "host/sdl/user_dirs.h"
#include "sdl_host.h"
#include "x11_frame.h"

namespace host {

std::vector<Monitor> SdlHost::Monitors() {
    std::vector<Monitor> monitors;
    if (!Video()) return monitors;
    // SDL lists X11's primary output first.
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        Monitor m;
        const char* name = SDL_GetDisplayName(i);
        m.name = name ? name : "";
        m.bounds = {bounds.x, bounds.y, bounds.w, bounds.h};
        SDL_DisplayMode mode;
        if (SDL_GetCurrentDisplayMode(i, &mode) == 0) m.refreshHz = mode.refresh_rate;
        monitors.push_back(m);
    }
    return monitors;
}

Rect SdlHost::WindowRect(SDL_Window* window) const {
    Rect r;
    SDL_GetWindowPosition(window, &r.x, &r.y);
    SDL_GetWindowSize(window, &r.w, &r.h);
    if (video_.OnWayland() && memory_.Place()) {
        // A Wayland client neither learns nor sets its place: the one it
        // asked for is kept (for a later run on X11), with the size it has.
        r.x = memory_.Place()->x;
        r.y = memory_.Place()->y;
    }
    return r;
}

int SdlHost::AskedMonitor(const std::vector<Monitor>& monitors) {
    const int asked = options().monitor;
    if (asked <= 0) return -1;
    if (asked <= static_cast<int>(monitors.size())) return asked - 1;
    if (!monitorWarned_) {
        monitorWarned_ = true;
        std::fprintf(stderr,
                     "embrel: there is no monitor %d (%zu here, see --monitor list); the screen "
                     "goes on the primary\n",
                     asked, monitors.size());
    }
    return -1;
}

bool SdlHost::ShowScreen(SDL_Window* window) {
    if (!modeChosen_) {
        modeChosen_ = true;
        memory_.Load(HostSettingsPath());
        // The whole screen, as the program asks, unless --windowed says
        // otherwise; how the last run ended has no say.
        windowed_ = options().windowed;
    }
    const std::vector<Monitor> monitors = Monitors();
    const int asked = AskedMonitor(monitors);
    if (windowed_) return EnterWindow(window, asked);
    const std::optional<Rect>& place = memory_.Place();
    const int remembered = place ? MonitorOf(monitors, *place) : -1;
    return EnterFullScreen(window, FullScreenMonitor(monitors, asked, remembered));
}

bool SdlHost::EnterFullScreen(SDL_Window* window, int monitor) {
    // Borderless over the whole monitor first: without a window manager
    // (or with one that ignores full-screen requests) that is what makes
    // the window cover it, and it is how SDL learns which monitor is meant.
    if (!ShowInTime(window)) return false;
    const std::vector<Monitor> monitors = Monitors();
    if (monitor >= 0 && monitor < static_cast<int>(monitors.size())) {
        const Monitor& m = monitors[monitor];
        if (!SetBordered(window, false)) return false;
        SDL_SetWindowPosition(window, m.bounds.x, m.bounds.y);
        SDL_SetWindowSize(window, m.bounds.w, m.bounds.h);
    }
    // The desktop's own mode: the machine's video mode never changes.
    return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

void SdlHost::FollowMonitors() {
    if (!screen_ || windowed_ || noScreen_ || lost_ != Lost::kNone || ScreenIsLent()) return;
    if (FramedOnX11(screen_)) return;  // the window manager's to do
    const std::vector<Monitor> monitors = Monitors();
    const int monitor = FullScreenMonitor(monitors, -1, MonitorOf(monitors, WindowRect(screen_)));
    if (monitor < 0 || monitor >= static_cast<int>(monitors.size())) return;
    if (WindowRect(screen_) != monitors[monitor].bounds)
        CoverOnX11(screen_, monitors[monitor].bounds);
}

bool SdlHost::EnterWindow(SDL_Window* window, int monitor) {
    SDL_SetWindowFullscreen(window, 0);
    if (!SetBordered(window, true)) return false;
    SDL_SetWindowResizable(window, SDL_TRUE);
    const Rect place = PlaceWindow(Monitors(), monitor, memory_.Place(), ModeWidth(), ModeHeight());
    SDL_SetWindowSize(window, place.w, place.h);
    SDL_SetWindowPosition(window, place.x, place.y);
    if (!ShowInTime(window)) return false;
    if (FramedOnX11(window)) {
        // Again, once SDL knows the frame: else every run (and every switch)
        // would move the window down by its title bar.
        AwaitFrame(window);
        SDL_SetWindowPosition(window, place.x, place.y);
    }
    memory_.SetPlace(place);
    return true;
}

}  // namespace host
