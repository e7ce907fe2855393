#include "host/sdl/window_memory.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "files/config_file.h"
#include "files/ini_file.h"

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

HostSettings ReadSettings(const files::IniFile& file, std::string* problem) {
    HostSettings settings;
    settings.oldModeLine = file.Get("Screen", "FullScreen").has_value();
    int window[4] = {};  // X, Y, Width, Height
    int given = 0, badLine = 0;
    for (int k = 0; k < 4; ++k) {
        const std::optional<files::IniFile::Entry> entry = file.Get("Window", kWindowKeys[k]);
        if (!entry) continue;
        ++given;
        const bool size = k >= 2;
        const long min = size ? 1 : -kMaxCoordinate;
        if (ParseInt(files::Trim(entry->value), min, kMaxCoordinate, &window[k])) continue;
        if (badLine != 0 && badLine < entry->line) continue;  // the file's first is said
        badLine = entry->line;
        *problem = "line " + std::to_string(entry->line) + ": " + kWindowKeys[k] + " is not " +
                   (size ? "a size" : "a coordinate") + ": '" + entry->value + "'";
    }
    if (badLine != 0) return {};
    if (given == 4) {
        settings.window = Rect{window[0], window[1], window[2], window[3]};
    } else if (given > 0) {
        *problem = "the window needs all of X, Y, Width and Height";
        return {};
    }
    problem->clear();
    return settings;
}

// The host's keys set anew or taken out of `file`, the old mode line with
// them; a file left with nothing else is written as new.
void PutSettings(const HostSettings& settings, files::IniFile& file) {
    file.Remove("Screen", "FullScreen");
    files::IniFile others = file;
    for (const char* key : kWindowKeys) others.Remove("Window", key);
    if (others.Blank()) {
        others = files::IniFile(std::string(kHeader) + "\n");
        file = files::IniFile(std::string(kHeader) + "\n[Window]\n");
    }
    if (!settings.window) {
        file = others;
        return;
    }
    const Rect& r = *settings.window;
    file.Set("Window", {{"X", std::to_string(r.x)},
                        {"Y", std::to_string(r.y)},
                        {"Width", std::to_string(r.w)},
                        {"Height", std::to_string(r.h)}});
}

}  // namespace

HostSettings ParseHostSettings(const std::string& text, std::string* problem) {
    return ReadSettings(files::IniFile(text), problem);
}

std::string FormatHostSettings(const HostSettings& settings, const std::string& before) {
    files::IniFile file(before);
    PutSettings(settings, file);
    return file.Text();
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
    // Against the file as it is under its lock: another run may have saved
    // it since this one read it. A broken file, or one with a line that
    // means nothing now, is put right even where the window is where it
    // says; one that cannot be read now is left as it is.
    const files::IniUpdate update =
        files::UpdateIniFile(path_, kMaxBytes, [&](files::IniFile& file) {
            std::string problem;
            const HostSettings was = ReadSettings(file, &problem);
            if (was.window == window && problem.empty() && !was.oldModeLine) return false;
            PutSettings(HostSettings{window}, file);
            return true;
        });
    if (update.lock == files::FileLock::Result::kTimedOut) {
        std::fprintf(stderr,
                     "embrel: the screen settings in %s are saved without waiting longer (%s)\n",
                     path_.c_str(), update.lockProblem.c_str());
    } else if (update.lock == files::FileLock::Result::kCannotOpen) {
        std::fprintf(stderr,
                     "embrel: the screen settings in %s are saved without their lock (%s)\n",
                     path_.c_str(), update.lockProblem.c_str());
    }
    if (update.status == files::IniUpdate::Status::kNotWritten) {
        std::fprintf(stderr, "embrel: the screen settings cannot be kept in %s: %s\n",
                     path_.c_str(), update.problem.c_str());
        writable_ = false;
    }
}

}  // namespace host
