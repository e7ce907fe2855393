#include "host/sdl/user_dirs.h"

#include <fstream>

#include "files/config_file.h"

namespace host {

std::optional<std::string> UserDirsLine(const std::string& line, const std::string& name,
                                        const std::string& home) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line.compare(i, name.size(), name) != 0) return std::nullopt;
    // After the name only blanks may come before '=', so a longer name that merely starts with
    // this one is refused here.
    i = line.find_first_not_of(" \t", i + name.size());
    if (i == std::string::npos || line[i] != '=') return std::nullopt;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line[i] != '"') return std::nullopt;
    ++i;
    std::string path;
    // With home /home/u, "$HOME/Bilder" becomes /home/u/Bilder; "$HOMES/x" fails both tests and is
    // refused.
    if (line.compare(i, 5, "$HOME") == 0 && (line[i + 5] == '/' || line[i + 5] == '"')) {
        if (home.empty()) return std::nullopt;
        path = home;
        i += 5;
    } else if (line[i] != '/') {
        return std::nullopt;  // only $HOME/... and absolute paths are allowed
    }
    for (; i < line.size() && line[i] != '"'; ++i) {
        // A backslash is dropped and the character after it taken as it is, so an escaped quote
        // does not end the path.
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        path += line[i];
    }
    if (i >= line.size()) return std::nullopt;  // no closing quote
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

namespace {

// `xdg-user-dir NAME` as Embrel reads it: an absolute $XDG_NAME_DIR, else
// the last line of user-dirs.dirs that sets it, else ~/FALLBACK.
std::string UserDir(const std::string& name, const char* fallback) {
    const std::string variable = "XDG_" + name + "_DIR";
    if (std::string env = files::AbsoluteEnv(variable.c_str()); !env.empty()) return env;
    const std::string home = files::AbsoluteEnv("HOME");
    if (const std::string config = files::ConfigHome(); !config.empty()) {
        std::ifstream dirs(config + "/user-dirs.dirs");
        std::optional<std::string> found;
        // The last line that sets it wins, as when the shell reads the file.
        for (std::string line; std::getline(dirs, line);) {
            if (auto path = UserDirsLine(line, variable, home)) found = path;
        }
        if (found) return *found;
    }
    return home.empty() ? "" : home + "/" + fallback;
}

}  // namespace

std::string PicturesFolder() {
    return UserDir("PICTURES", "Pictures");
}

std::string VideosFolder() {
    return UserDir("VIDEOS", "Videos");
}

std::string HostSettingsPath() {
    const std::string folder = files::ConfigFolder("Embrel");
    return folder.empty() ? "" : folder + "/host.ini";
}

}  // namespace host
