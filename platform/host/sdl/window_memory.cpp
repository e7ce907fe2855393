#include "host/sdl/window_memory.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <strings.h>
#include <vector>

#include "files/config_file.h"
#include "files/file_lock.h"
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

constexpr const char* kWindowKeys[4] = {"X", "Y", "Width", "Height"};
constexpr const char* kHeader = "; The screen's settings, kept by Embrel between runs.";

bool Same(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

// The lines of `text`, a UTF-8 byte-order mark before the first passed
// over as the framework's profile does.
std::vector<std::string> LinesOf(std::string text) {
    if (files::HasByteOrderMark(text)) text.erase(0, 3);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Which of the host's own keys a setting in `section` is: 0-3 the window's,
// 4 the old mode line, -1 none.
int OwnKey(const std::string& section, const std::string& key) {
    if (Same(section, "Screen") && Same(key, "FullScreen")) return 4;
    if (!Same(section, "Window")) return -1;
    for (int k = 0; k < 4; ++k) {
        if (Same(key, kWindowKeys[k])) return k;
    }
    return -1;
}

}  // namespace

HostSettings ParseHostSettings(const std::string& text, std::string* problem) {
    HostSettings settings;
    std::optional<int> window[4];  // X, Y, Width, Height
    std::string section;
    int number = 0;
    for (const std::string& raw : LinesOf(text)) {
        ++number;
        const files::IniLine line = files::ClassifyIniLine(raw);
        if (line.kind == files::IniLine::kSection) section = line.name;
        if (line.kind != files::IniLine::kSetting) continue;
        const int k = OwnKey(section, line.name);
        if (k == 4) settings.oldModeLine = true;
        if (k < 0 || k == 4) continue;
        int n = 0;
        const bool size = k >= 2;
        if (!ParseInt(files::Trim(line.value), size ? 1 : -kMaxCoordinate, kMaxCoordinate, &n)) {
            *problem = "line " + std::to_string(number) + ": " + kWindowKeys[k] + " is not " +
                       (size ? "a size" : "a coordinate") + ": '" + line.value + "'";
            return {};
        }
        window[k] = n;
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

std::string FormatHostSettings(const HostSettings& settings, const std::string& before) {
    std::vector<std::string> ours;
    if (settings.window) {
        const Rect& r = *settings.window;
        ours = {"X=" + std::to_string(r.x), "Y=" + std::to_string(r.y),
                "Width=" + std::to_string(r.w), "Height=" + std::to_string(r.h)};
    }
    // What the file had that is not the host's stays where it was: the
    // host's keys are taken out, and the window's put back in its section
    // where the first of them was, else after the section's last setting.
    constexpr size_t kNone = std::string::npos;
    std::vector<std::string> lines;
    size_t at = kNone, withCr = 0, total = 0;
    std::string section;
    for (std::string& raw : LinesOf(before)) {
        ++total;
        withCr += !raw.empty() && raw.back() == '\r';
        const files::IniLine line = files::ClassifyIniLine(raw);
        if (line.kind == files::IniLine::kSection) section = line.name;
        const int own = line.kind == files::IniLine::kSetting ? OwnKey(section, line.name) : -1;
        if (own >= 0) {
            if (own < 4 && at == kNone) at = lines.size();
            continue;
        }
        lines.push_back(std::move(raw));
    }
    const bool crlf = withCr * 2 > total;
    // A new file, or one with nothing in it but the host's: written as new.
    bool foreign = false;
    for (const std::string& raw : lines) {
        const files::IniLine line = files::ClassifyIniLine(raw);
        const bool own = line.kind == files::IniLine::kSection &&
                         (Same(line.name, "Screen") || Same(line.name, "Window"));
        foreign = foreign || (!own && !files::Trim(raw).empty());
    }
    if (!foreign) {
        lines = {kHeader};
        if (!ours.empty()) lines.push_back("[Window]");
        at = lines.size();
    }
    if (at == kNone) {
        for (size_t i = 0; i < lines.size() && at == kNone; ++i) {
            const files::IniLine line = files::ClassifyIniLine(lines[i]);
            if (line.kind != files::IniLine::kSection || !Same(line.name, "Window")) continue;
            at = i + 1;
            for (size_t j = i + 1; j < lines.size(); ++j) {
                const files::IniLine in = files::ClassifyIniLine(lines[j]);
                if (in.kind == files::IniLine::kSection) break;
                if (in.kind == files::IniLine::kSetting) at = j + 1;
            }
        }
    }
    if (!ours.empty()) {
        if (at == kNone) {
            if (!lines.empty() && !files::Trim(lines.back()).empty()) lines.emplace_back();
            lines.push_back("[Window]");
            at = lines.size();
        }
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), ours.begin(), ours.end());
    }
    // A section of the host's own left with nothing in it goes.
    for (size_t i = 0; i < lines.size();) {
        const files::IniLine line = files::ClassifyIniLine(lines[i]);
        size_t next = i + 1;
        bool empty = true;
        for (; next < lines.size() &&
               files::ClassifyIniLine(lines[next]).kind != files::IniLine::kSection;
             ++next)
            empty = empty && files::Trim(lines[next]).empty();
        const bool own = line.kind == files::IniLine::kSection &&
                         (Same(line.name, "Screen") || Same(line.name, "Window"));
        if (own && empty) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i),
                        lines.begin() + static_cast<std::ptrdiff_t>(next));
        } else {
            i = next;
        }
    }
    std::string text = foreign && files::HasByteOrderMark(before) ? files::kByteOrderMark : "";
    for (std::string& line : lines) {
        if (crlf && (line.empty() || line.back() != '\r')) line += '\r';
        text += line + "\n";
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
    // The file as it is now, so that what others keep in it stays.
    const files::SmallFile read = files::ReadSmallFile(path, kMaxBytes);
    if (read.status == files::SmallFile::Status::kRefused) {
        *reason = read.problem;
        return false;
    }
    const std::string before = read.status == files::SmallFile::Status::kRead ? read.text : "";
    return files::WriteWholeFile(path, FormatHostSettings(settings, before), reason);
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
    writable_ = file.writable;
    place_ = file.settings.window;
}

void WindowMemory::Save(const std::optional<Rect>& window) {
    if (!loaded_ || !writable_) return;
    HostSettings now;
    now.window = window;
    // Under the file's lock, and against the file as it is then: another
    // run may have saved it since this one read it.
    files::FileLock lock;
    std::string reason;
    const files::FileLock::Result locked = lock.Lock(path_, files::kSettingsLockWaitMs, &reason);
    if (locked == files::FileLock::Result::kTimedOut) {
        std::fprintf(stderr,
                     "embrel: the screen settings in %s are saved without waiting longer (%s)\n",
                     path_.c_str(), reason.c_str());
    } else if (locked == files::FileLock::Result::kCannotOpen) {
        std::fprintf(stderr,
                     "embrel: the screen settings in %s are saved without their lock (%s)\n",
                     path_.c_str(), reason.c_str());
    }
    const SettingsFile file = ReadHostSettings(path_);
    if (!file.writable) return;  // it cannot be read now: left as it is
    // A broken file, or one with a line that means nothing now, is put
    // right even where the window is where it says.
    if (now == file.settings && file.problem.empty() && !file.settings.oldModeLine) return;
    if (!WriteHostSettings(path_, now, &reason)) {
        std::fprintf(stderr, "embrel: the screen settings cannot be kept in %s: %s\n",
                     path_.c_str(), reason.c_str());
        writable_ = false;
    }
}

}  // namespace host
