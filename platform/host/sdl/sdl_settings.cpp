// The remembered window: host.ini is read when the screen is first taken
// and written whole when it is given back, with the window's place and
// whether the run ended in a window or full screen.
#include <cstdio>

#include "host_settings.h"
#include "sdl_host_impl.h"
#include "user_dirs.h"

namespace host {

void SdlHost::LoadSettings() {
    if (settingsLoaded_ || ScreenIsLent()) return;
    settingsLoaded_ = true;
    const std::string path = HostSettingsPath();
    if (path.empty()) {
        settingsWritable_ = false;  // no home to keep them in
        return;
    }
    SettingsFile file = ReadHostSettings(path);
    if (!file.problem.empty()) {
        std::fprintf(stderr, "embrel: the screen settings in %s are ignored: %s\n", path.c_str(),
                     file.problem.c_str());
    }
    settings_ = file.settings;
    settingsWritable_ = file.writable;
    windowPlace_ = settings_.window;
}

void SdlHost::SaveSettings() {
    if (!settingsLoaded_ || !settingsWritable_ || ScreenIsLent() || !screen_) return;
    HostSettings now;
    now.fullScreen = !windowed_;
    now.window = windowed_ ? WindowRect(screen_) : windowPlace_;
    if (now == settings_) return;
    const std::string path = HostSettingsPath();
    std::string reason;
    if (!WriteHostSettings(path, now, &reason)) {
        std::fprintf(stderr, "embrel: the screen settings cannot be kept in %s: %s\n", path.c_str(),
                     reason.c_str());
        settingsWritable_ = false;
        return;
    }
    settings_ = now;
}

}  // namespace host
