// The user's configuration files (the framework's profile, the host's own
// settings): where they live, by the XDG base-directory rule, and how one
// is read: whole, small, and never trusted to be what it should be.
#pragma once

#include <cstdint>
#include <string>

namespace files {

// The environment variable `name` where it holds an absolute path, without
// the slashes it may end in; else "" (unset, empty or relative).
std::string AbsoluteEnv(const char* name);
// $XDG_CONFIG_HOME where it is an absolute path, else $HOME/.config (a
// relative one is ignored, as the rule says); "" with neither. Without the
// slashes it may end in.
std::string ConfigHome();
// ConfigHome()/`app`, the folder of one program's files; "" with no home.
std::string ConfigFolder(const std::string& app);

struct SmallFile {
    enum class Status {
        kRead,        // `text` is the whole file
        kMissing,     // nothing has that name
        kCannotLook,  // its folder cannot be searched (`problem`: why)
        kRefused,     // not a regular file, too large or unreadable (`problem`: which)
    };
    Status status = Status::kMissing;
    std::string text;
    std::string problem;
};
// The file at `path` (through its links) when it is a regular file of at
// most `limit` bytes that can be read whole.
SmallFile ReadSmallFile(const std::string& path, std::uintmax_t limit);

// `text` without the blanks (spaces, tabs, carriage returns) at its ends.
std::string Trim(const std::string& text);

}  // namespace files
