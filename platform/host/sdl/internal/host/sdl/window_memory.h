// The window remembered between runs: the host's own settings file,
// host.ini, beside the program's Embrel.ini and never in it. It keeps the
// window's size and place, where a run in a window (--windowed, or after
// Alt+Enter or F11) opens it again, and the full screen's monitor follows
// it. Not the mode: a plain run takes the whole screen. Read when the first
// screen is taken, written whole when the screen is given back.
#pragma once

#include <optional>
#include <string>

#include "host/rect.h"

namespace host {

struct HostSettings {
    std::optional<Rect> window;  // the window's inside, on the desktop
    // The file has the line of the mode that older versions kept ([Screen]
    // FullScreen=): read without complaint, it means nothing, and the next
    // save writes the file without it.
    bool oldModeLine = false;
    bool operator==(const HostSettings&) const = default;
};

// The settings in `text`; a bad number or half a window make the whole
// file broken: nothing, and `problem` says why. What is not the host's
// (other sections, a second [Window], keys it does not know, comments,
// lines that mean nothing) is passed over, as the framework's profile does.
HostSettings ParseHostSettings(const std::string& text, std::string* problem);
// The file's text with `settings`: `before` (the file as it is) with the
// host's own keys in it set anew or taken out, and everything else where
// it was; a file of the host's alone (or none) is written as new.
std::string FormatHostSettings(const HostSettings& settings, const std::string& before = "");

struct SettingsFile {
    HostSettings settings;
    std::string problem;   // why the file was ignored, else ""
    bool writable = true;  // false: it could not be read at all, and is left alone
};
// A missing file is no settings and no problem.
SettingsFile ReadHostSettings(const std::string& path);

// One run's memory of the window: what host.ini said, and where the window
// has been since.
class WindowMemory {
public:
    // Reads the file at `path` (HostSettingsPath()), once: a file that is
    // broken is said on stderr and counts for nothing; "" (no home) keeps
    // nothing at all.
    void Load(const std::string& path);
    // Where the window was last: as remembered, or as this run placed it.
    const std::optional<Rect>& Place() const { return place_; }
    void SetPlace(const Rect& place) { place_ = place; }
    // The window's place as the run ends (none: no window yet), written
    // where the file says otherwise, or is broken, or has the old mode's
    // line (after a Load only): read again and written under the file's
    // lock (files::UpdateIniFile). A file that cannot be written is said
    // once and left.
    void Save(const std::optional<Rect>& window);

private:
    bool loaded_ = false;
    bool writable_ = true;
    std::string path_;
    std::optional<Rect> place_;
};

}  // namespace host
