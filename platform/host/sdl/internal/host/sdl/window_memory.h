// The window remembered between runs: the host's own settings file,
// host.ini, beside the program's Embrel.ini and never in it. It says how
// the last run ended, full screen or in a window, and the window's place,
// so the next run starts the same way. Read when the first screen is
// taken, written whole when the screen is given back.
#pragma once

#include <optional>
#include <string>

#include "host/rect.h"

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
// The whole file anew (files::WriteWholeFile); false and `reason` when it
// cannot be.
bool WriteHostSettings(const std::string& path, const HostSettings& settings, std::string* reason);

// One run's memory of the window: what host.ini said, and where the window
// has been since.
class WindowMemory {
public:
    // Reads the file at `path` (HostSettingsPath()), once: a file that is
    // broken is said on stderr and counts for nothing; "" (no home) keeps
    // nothing at all.
    void Load(const std::string& path);
    // How the last run ended (none: not known).
    std::optional<bool> EndedFullScreen() const { return saved_.fullScreen; }
    // Where the window was last: as remembered, or as this run placed it.
    const std::optional<Rect>& Place() const { return place_; }
    void SetPlace(const Rect& place) { place_ = place; }
    // How this run ends, written where it differs from the file (after a
    // Load only). A file that cannot be written is said once and left.
    void Save(bool fullScreen, const std::optional<Rect>& window);

private:
    bool loaded_ = false;
    bool writable_ = true;
    std::string path_;
    HostSettings saved_;  // as the file has it
    std::optional<Rect> place_;
};

}  // namespace host
