// SDL's event queue, read when the program asks for a key: the program
// pumps no messages, so this is where the window's events are seen. The
// screen's own keys are taken out of it before the program's key state
// sees them: Alt+Enter and F11 switch between full screen and a window,
// F12 saves a screenshot, Shift+F12 starts and stops a video.
#include <algorithm>

#include "host/sdl/monitor_choice.h"
#include "host/sdl/screen_keys.h"
#include "host/sdl/sdl_keys.h"
#include "sdl_host.h"
#include "wayland_seat.h"
#include "x11_keys.h"

namespace host {

void SdlHost::DrainEvents() {
    if (!video_.Up()) return;
    LentWindowCheck(false);  // its owner's end, as the watch has read it
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_KEYDOWN:
                if (TakeScreenKey(event.key)) break;
                if (int vk = VirtualKeyFor(event.key.keysym.sym)) {
                    std::erase(keysDownUnseen_, vk);  // SDL follows it from here
                    if (event.key.repeat)
                        keys_.Hold(vk);
                    else
                        keys_.Press(vk);
                }
                break;
            case SDL_KEYUP:
                if (TakeScreenKey(event.key)) break;
                if (int vk = VirtualKeyFor(event.key.keysym.sym)) keys_.Release(vk);
                break;
            case SDL_QUIT:
                // SDL's Wayland driver sends it for a compositor that went away.
                if (WaylandGone()) ConnectionLost("the Wayland display " + WaylandDisplayName());
                RequestQuit();
                break;
            case SDL_DISPLAYEVENT:
                FollowMonitors();
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        RequestQuit();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        Redraw();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        keys_.ReleaseAll();
                        keysDownUnseen_.clear();
                        break;
                }
                break;
        }
    }
    FollowKeysDown();
}

void SdlHost::SeedKeysDown() {
    if (ScreenIsLent()) return;  // no key is read there
    if (video_.OnWayland()) {
        // They come with the keyboard's enter, once the window has it.
        waylandKeys_.Open(screen_);
        FollowKeysDown();
        return;
    }
    keysDownUnseen_ = KeysDownOnX11(screen_);
    for (int vk : keysDownUnseen_) keys_.Hold(vk);
}

void SdlHost::FollowKeysDown() {
    if (!screen_ || lost_ != Lost::kNone || ScreenIsLent()) return;
    if (video_.OnWayland()) {
        std::vector<int> entered, released;
        waylandKeys_.Read(&entered, &released);
        for (int vk : entered) {
            keys_.Hold(vk);
            keysDownUnseen_.push_back(vk);
        }
        for (int vk : released) {
            auto it = std::find(keysDownUnseen_.begin(), keysDownUnseen_.end(), vk);
            if (it == keysDownUnseen_.end()) continue;  // SDL follows it now
            keysDownUnseen_.erase(it);
            keys_.Release(vk);
        }
        return;
    }
    if (keysDownUnseen_.empty()) return;
    const std::vector<int> down = KeysDownOnX11(screen_);
    std::erase_if(keysDownUnseen_, [&](int vk) {
        if (std::find(down.begin(), down.end(), vk) != down.end()) return false;
        keys_.Release(vk);
        return true;
    });
}

KeyState SdlHost::PollKey(int vk) {
    DrainEvents();
    if (scanOut_) scanOut_->Flush(Memory());
    return keys_.Query(vk);
}

bool SdlHost::TakeScreenKey(const SDL_KeyboardEvent& key) {
    if (ScreenIsLent()) return false;
    if (key.type == SDL_KEYUP) return IsScreenOnlyKey(key.keysym.sym);
    const ScreenKey what = ScreenKeyFor(key.keysym.sym, key.keysym.mod);
    if (what == ScreenKey::kProgram) return false;
    if (key.repeat) return true;  // a key held down acts once
    switch (what) {
        case ScreenKey::kSwitchMode:
            SwitchMode();
            break;
        case ScreenKey::kScreenshot:
            captures_.SaveScreenshotNow(Memory());
            break;
        case ScreenKey::kVideo:
            captures_.StartOrStopVideo(
                vsync_.VideoFps(options().maxFps >= 0 ? options().maxFps : DefaultMaxFps()));
            break;
        case ScreenKey::kProgram:
            break;
    }
    return true;
}

void SdlHost::SwitchMode() {
    if (!screen_ || lost_ != Lost::kNone || noScreen_) return;
    const std::vector<Monitor> monitors = Monitors();
    if (windowed_) {
        // Full screen on the monitor the window is on.
        const Rect place = WindowRect(screen_);
        memory_.SetPlace(place);
        windowed_ = false;
        EnterFullScreen(screen_, FullScreenMonitor(monitors, -1, MonitorOf(monitors, place)));
    } else {
        // A window on the monitor that was full screen.
        windowed_ = true;
        EnterWindow(screen_, MonitorOf(monitors, WindowRect(screen_)));
    }
    if (noScreen_) return;  // not shown: the run ends at the next key query
    SDL_RaiseWindow(screen_);
    SDL_ShowCursor(pointerVisible_ ? SDL_ENABLE : SDL_DISABLE);
    FollowRefresh(screen_);  // the monitor, and its refresh, may be another
    Redraw();
}

}  // namespace host
