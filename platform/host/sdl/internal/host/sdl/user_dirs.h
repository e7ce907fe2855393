// Where the user's files go: the pictures folder (screenshots), the videos
// folder (videos) and the configuration folder (the host's own settings).
#pragma once

#include <optional>
#include <string>

namespace host {

// The pictures folder as `xdg-user-dir PICTURES` finds it: an absolute
// $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of user-dirs.dirs in
// the configuration folder, else ~/Pictures. Empty without a home.
std::string PicturesFolder();

// The videos folder as `xdg-user-dir VIDEOS` finds it, in the same way:
// $XDG_VIDEOS_DIR, user-dirs.dirs, else ~/Videos.
std::string VideosFolder();

// $XDG_CONFIG_HOME/Embrel/host.ini (an absolute one), else
// ~/.config/Embrel/host.ini; empty without a home. Never the program's
// own Embrel.ini beside it.
std::string HostSettingsPath();

// The folder a line of user-dirs.dirs sets `name` to, when it does:
// `NAME="$HOME/sub"` or `NAME="/abs"`, backslash escapes taken out. Read
// as text, never run as the shell would.
std::optional<std::string> UserDirsLine(const std::string& line, const std::string& name,
                                        const std::string& home);

}  // namespace host
