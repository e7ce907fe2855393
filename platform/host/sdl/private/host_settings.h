// The host's own settings file (host.ini, beside the program's Embrel.ini,
// never in it): how the last run ended, full screen or in a window, and
// the window's place, so the next run starts the same way.
#pragma once

#include <optional>
#include <string>

#include "monitor_choice.h"

namespace host {

struct HostSettings {
    std::optional<bool> fullScreen;  // how the last run ended
    std::optional<Rect> window;      // the window's inside, on the desktop
    bool operator==(const HostSettings&) const = default;
};

// The settings in `text`; a line that means nothing, a bad number or half
// a window make the whole file broken: nothing, and `problem` says why.
HostSettings ParseHostSettings(const std::string& text, std::string* problem);
std::string FormatHostSettings(const HostSettings& settings);

struct SettingsFile {
    HostSettings settings;
    std::string problem;   // why the file was ignored, else ""
    bool writable = true;  // false: it could not be read at all, and is left alone
};
// A missing file is no settings and no problem.
SettingsFile ReadHostSettings(const std::string& path);
// The whole file anew (OutputFile); false and `reason` when it cannot be.
bool WriteHostSettings(const std::string& path, const HostSettings& settings, std::string* reason);

}  // namespace host
