#include "capture_files.h"

#include <sys/stat.h>

#include <cerrno>

#include "host/indexed_png.h"
#include "files/output_file.h"

namespace host {
namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// One attempt at `path`: false with `error`, and `taken` when the name was
// taken by someone else meanwhile.
bool WriteAt(const std::string& path, const BYTE* pixels, int pitch, int width, int height,
             const PALETTEENTRY* palette, std::string* error, bool* taken) {
    files::OutputFile out;
    // One picture to share, not a stream of frames: the smallest file.
    if (!WriteIndexedPng(out, path, pixels, pitch, width, height, palette, 9, error)) return false;
    if (out.CommitNew(error)) return true;
    *taken = errno == EEXIST;
    return false;
}

}  // namespace

std::string CaptureStem(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    std::strftime(text, sizeof text, "embrel-%Y-%m-%d-%H-%M-%S", &local);
    return text;
}

std::string FreeCaptureName(const std::string& folder, const std::string& stem,
                            const std::string& ext) {
    std::string path = folder + "/" + stem + ext;
    for (int n = 2; Exists(path); ++n) path = folder + "/" + stem + "-" + std::to_string(n) + ext;
    return path;
}

bool SaveScreenshot(const std::string& folder, const std::string& stem, const BYTE* pixels,
                    int pitch, int width, int height, const PALETTEENTRY* palette,
                    std::string* path, std::string* error) {
    if (!files::MakeFolders(folder, error)) {
        *error = "cannot make " + folder + ": " + *error;
        return false;
    }
    // Another program may take the free name between the look and the
    // rename; the next free one is tried then.
    for (int attempt = 0; attempt < 10; ++attempt) {
        *path = FreeCaptureName(folder, stem, ".png");
        std::string reason;
        bool taken = false;
        if (WriteAt(*path, pixels, pitch, width, height, palette, &reason, &taken)) return true;
        if (!taken) {
            *error = "cannot write " + *path + ": " + reason;
            return false;
        }
    }
    *error = "cannot write " + *path + ": every free name was taken meanwhile";
    return false;
}

}  // namespace host
