#include "host/sdl/window_memory.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <strings.h>

#include "files/config_file.h"
#include "files/output_file.h"

namespace host {
namespace {

constexpr std::uintmax_t kMaxBytes = 64 * 1024;
constexpr long kMaxCoordinate = 1'000'000;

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
    std::optional<int> window[4];  // X, Y, Width, Height
    static const char* const kWindowKeys[4] = {"X", "Y", "Width", "Height"};
    std::string section;
    std::istringstream lines(text);
    int number = 0;
    auto broken = [&](const std::string& why) {
        *problem = "line " + std::to_string(number) + ": " + why;
        return HostSettings{};
    };
    for (std::string raw; std::getline(lines, raw);) {
        ++number;
        const std::string line = files::Trim(raw);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[') {
            if (line.back() != ']') return broken("'" + line + "' is no section");
            section = files::Trim(line.substr(1, line.size() - 2));
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) return broken("'" + line + "' is no setting");
        const std::string key = files::Trim(line.substr(0, eq)),
                          value = files::Trim(line.substr(eq + 1));
        if (strcasecmp(section.c_str(), "Screen") == 0 &&
            strcasecmp(key.c_str(), "FullScreen") == 0) {
            settings.oldModeLine = true;
            continue;
        }
        if (strcasecmp(section.c_str(), "Window") != 0) continue;
        for (int k = 0; k < 4; ++k) {
            if (strcasecmp(key.c_str(), kWindowKeys[k]) != 0) continue;
            int n = 0;
            const bool size = k >= 2;
            if (!ParseInt(value, size ? 1 : -kMaxCoordinate, kMaxCoordinate, &n))
                return broken(std::string(kWindowKeys[k]) + " is not " +
                              (size ? "a size" : "a coordinate") + ": '" + value + "'");
            window[k] = n;
        }
    }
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

std::string FormatHostSettings(const HostSettings& settings) {
    std::string text = "; The screen's settings, kept by Embrel between runs.\n";
    if (settings.window) {
        const Rect& r = *settings.window;
        text += "[Window]\nX=" + std::to_string(r.x) + "\nY=" + std::to_string(r.y) +
                "\nWidth=" + std::to_string(r.w) + "\nHeight=" + std::to_string(r.h) + "\n";
    }
    return text;
}

SettingsFile ReadHostSettings(const std::string& path) {
    SettingsFile file;
    const files::SmallFile read = files::ReadSmallFile(path, kMaxBytes);
    switch (read.status) {
        case files::SmallFile::Status::kMissing:
            break;
        case files::SmallFile::Status::kRead:
            file.settings = ParseHostSettings(read.text, &file.problem);
            break;
        case files::SmallFile::Status::kCannotLook:
        case files::SmallFile::Status::kRefused:
            file.problem = read.problem;
            file.writable = false;
            break;
    }
    return file;
}

bool WriteHostSettings(const std::string& path, const HostSettings& settings, std::string* reason) {
    return files::WriteWholeFile(path, FormatHostSettings(settings), reason);
}

void WindowMemory::Load(const std::string& path) {
    if (loaded_) return;
    loaded_ = true;
    path_ = path;
    if (path.empty()) {
        writable_ = false;  // no home to keep it in
        return;
    }
    const SettingsFile file = ReadHostSettings(path);
    if (!file.problem.empty()) {
        std::fprintf(stderr, "embrel: the screen settings in %s are ignored: %s\n", path.c_str(),
                     file.problem.c_str());
    }
    saved_ = file.settings;
    writable_ = file.writable;
    // A broken file, or one with a line that means nothing now, is put
    // right at the end even where the window is where it says.
    stale_ = !file.problem.empty() || saved_.oldModeLine;
    place_ = saved_.window;
}

void WindowMemory::Save(const std::optional<Rect>& window) {
    if (!loaded_ || !writable_) return;
    HostSettings now;
    now.window = window;
    if (now == saved_ && !stale_) return;
    std::string reason;
    if (!WriteHostSettings(path_, now, &reason)) {
        std::fprintf(stderr, "embrel: the screen settings cannot be kept in %s: %s\n",
                     path_.c_str(), reason.c_str());
        writable_ = false;
        return;
    }
    saved_ = now;
    stale_ = false;
}

}  // namespace host
