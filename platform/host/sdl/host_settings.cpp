/*
 * Turns the host's settings into a small INI text and back, and moves that text to and from disk.
 * Reading checks the file's kind and size first, then hands the text to the parser, which yields
 * either a complete result or empty settings with a problem. Writing formats the settings afresh,
 * so comments and unknown keys in an older file are not carried over, and commits only after every
 * byte is written and the descriptor closed.
 */
#include "host_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <strings.h>

#include "host/output_file.h"
#include "user_dirs.h"

namespace host {
namespace {

constexpr off_t kMaxBytes = 64 * 1024;
constexpr long kMaxCoordinate = 1'000'000;

// Stripping the carriage return lets files with CRLF line ends parse, since getline splits at the
// newline alone.
std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// The whole text must be one number: strtol stops at the first stray character, so "12px" leaves
// `end` on the p and is refused. errno is cleared first because strtol sets it on overflow but
// never resets it. `min` and `max` must lie within int, as the value is narrowed.
bool ParseInt(const std::string& text, long min, long max, int* out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < min || value > max) return false;
    *out = static_cast<int>(value);
    return true;
}

}  // namespace

HostSettings ParseHostSettings(const std::string& text, std::string* problem) {
    HostSettings settings;
    // Optional, because 0 is a valid coordinate and must differ from a key that was never given. A
    // repeated key replaces the earlier value.
    std::optional<int> window[4];  // X, Y, Width, Height
    static const char* const kWindowKeys[4] = {"X", "Y", "Width", "Height"};
    std::string section;
    std::istringstream lines(text);
    int number = 0;
    // Returns fresh settings, so nothing read from earlier lines survives a broken one.
    auto broken = [&](const std::string& why) {
        *problem = "line " + std::to_string(number) + ": " + why;
        return HostSettings{};
    };
    for (std::string raw; std::getline(lines, raw);) {
        ++number;
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[') {
            // A lone "[" is refused here too, so the line has at least two characters and size() -
            // 2 below cannot wrap.
            if (line.back() != ']') return broken("'" + line + "' is no section");
            section = Trim(line.substr(1, line.size() - 2));
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) return broken("'" + line + "' is no setting");
        const std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        if (strcasecmp(section.c_str(), "Screen") == 0 &&
            strcasecmp(key.c_str(), "FullScreen") == 0) {
            if (value != "0" && value != "1")
                return broken("FullScreen is 0 or 1, not '" + value + "'");
            settings.fullScreen = value == "1";
            continue;
        }
        // Other sections and unknown keys are passed over, but their lines must still have had an
        // equals sign to get this far.
        if (strcasecmp(section.c_str(), "Window") != 0) continue;
        for (int k = 0; k < 4; ++k) {
            if (strcasecmp(key.c_str(), kWindowKeys[k]) != 0) continue;
            int n = 0;
            const bool size = k >= 2;
            // Coordinates may be negative, for a monitor left of or above the primary; sizes start
            // at 1.
            if (!ParseInt(value, size ? 1 : -kMaxCoordinate, kMaxCoordinate, &n))
                return broken(std::string(kWindowKeys[k]) + " is not " +
                              (size ? "a size" : "a coordinate") + ": '" + value + "'");
            window[k] = n;
        }
    }
    // Each !! counts 1 for a key that was set. X and Y alone make 2, which discards everything, a
    // FullScreen already read included.
    const int given = !!window[0] + !!window[1] + !!window[2] + !!window[3];
    if (given == 4) {
        settings.window = Rect{*window[0], *window[1], *window[2], *window[3]};
    } else if (given > 0) {
        *problem = "the window needs all of X, Y, Width and Height";
        return {};
    }
    problem->clear();
    return settings;
}

// An unset field writes no line, so reading the text back leaves it unset.
std::string FormatHostSettings(const HostSettings& settings) {
    std::string text = "; The screen's settings, kept by Embrel between runs.\n";
    if (settings.fullScreen)
        text += std::string("[Screen]\nFullScreen=") + (*settings.fullScreen ? "1" : "0") + "\n";
    if (settings.window) {
        const Rect& r = *settings.window;
        text += "[Window]\nX=" + std::to_string(r.x) + "\nY=" + std::to_string(r.y) +
                "\nWidth=" + std::to_string(r.w) + "\nHeight=" + std::to_string(r.h) + "\n";
    }
    return text;
}

SettingsFile ReadHostSettings(const std::string& path) {
    SettingsFile file;
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        // No file yet is the normal first run: `writable` stays true so that one can be created.
        if (errno == ENOENT) return file;
        file.problem = std::strerror(errno);
        file.writable = false;
        return file;
    }
    // Checked before opening, since opening a pipe could block and a huge file would be read whole
    // into memory. Exactly 64 KiB still passes.
    if (!S_ISREG(st.st_mode) || st.st_size > kMaxBytes) {
        file.problem =
            S_ISREG(st.st_mode) ? "it is larger than 64 KiB" : "it is not a regular file";
        file.writable = false;
        return file;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // An empty file sets the fail bit on `text`, not on `in`, so it passes here and parses as no
    // settings.
    if (!in || in.bad()) {
        file.problem = "it cannot be read";
        file.writable = false;
        return file;
    }
    // A parse problem leaves `writable` true, unlike the failures above.
    file.settings = ParseHostSettings(text.str(), &file.problem);
    return file;
}

bool WriteHostSettings(const std::string& path, const HostSettings& settings, std::string* reason) {
    const std::string target = FollowLinks(path);
    const size_t slash = target.find_last_of('/');
    // A bare file name, or one directly under the root, has no folder to make.
    if (slash != std::string::npos && slash > 0 && !MakeFolders(target.substr(0, slash), reason))
        return false;
    const std::string text = FormatHostSettings(settings);
    OutputFile out;
    const int fd = out.Open(target, reason);
    if (fd < 0) return false;
    bool ok = true;
    // write may take only part of the text, so each round goes on from `done`; an interrupted call
    // is simply repeated.
    for (size_t done = 0; ok && done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok)
            done += static_cast<size_t>(n);
        else
            *reason = std::strerror(errno);
    }
    // close can report a write error that came late, so it counts as a failure; the reason of an
    // earlier failure is kept.
    if (close(fd) != 0 && ok) {
        ok = false;
        *reason = std::strerror(errno);
    }
    return ok && out.Commit(reason);
}

}  // namespace host
