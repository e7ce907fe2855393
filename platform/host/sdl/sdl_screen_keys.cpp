// The screen's own keys, taken out of the event queue before the program's
// key state sees them: Alt+Enter and F11 switch between full screen and a
// window, F12 saves a screenshot, Shift+F12 starts and stops a video.
#include "monitor_choice.h"
#include "screen_keys.h"
#include "sdl_host_impl.h"

namespace host {

bool SdlHost::TakeScreenKey(const SDL_KeyboardEvent& key) {
    if (ScreenIsLent()) return false;
    if (key.type == SDL_KEYUP) return IsScreenOnlyKey(key.keysym.sym);
    const ScreenKey what = ScreenKeyFor(key.keysym.sym, key.keysym.mod);
    if (what == ScreenKey::kNone) return false;
    if (key.repeat) return true;  // a key held down acts once
    switch (what) {
        case ScreenKey::kSwitchMode:
            SwitchMode();
            break;
        case ScreenKey::kScreenshot:
            SaveScreenshotNow();
            break;
        case ScreenKey::kVideo:
            StartOrStopVideo();
            break;
        case ScreenKey::kNone:
            break;
    }
    return true;
}

void SdlHost::SwitchMode() {
    if (!screen_ || lost_ != Lost::kNone) return;
    const std::vector<Monitor> monitors = Monitors();
    if (windowed_) {
        // Full screen on the monitor the window is on.
        windowPlace_ = WindowRect(screen_);
        windowed_ = false;
        EnterFullScreen(screen_,
                        FullScreenMonitor(monitors, -1, MonitorOf(monitors, *windowPlace_)));
    } else {
        // A window on the monitor that was full screen.
        windowed_ = true;
        EnterWindow(screen_, MonitorOf(monitors, WindowRect(screen_)));
    }
    SDL_RaiseWindow(screen_);
    SDL_ShowCursor(pointerVisible_ ? SDL_ENABLE : SDL_DISABLE);
    StartRefreshGate(screen_);  // the monitor, and its refresh, may be another
    redraw_ = true;
}

}  // namespace host
