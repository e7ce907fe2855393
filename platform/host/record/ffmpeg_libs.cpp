#include "ffmpeg_libs.h"

#include <dlfcn.h>

#include <mutex>

namespace host {
namespace {

#define EMBREL_SONAME(lib, major) "lib" #lib ".so." AV_STRINGIFY(major)
constexpr const char* kLibraries[] = {
    EMBREL_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR),
    EMBREL_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR),
    EMBREL_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR),
};
#undef EMBREL_SONAME

struct Loaded {
    FfmpegLibs libs;
    bool ok = false;
    std::string why;
};

Loaded Load() {
    Loaded loaded;
    void* handles[std::size(kLibraries)] = {};
    for (size_t i = 0; i < std::size(kLibraries); ++i) {
        // Kept open for the rest of the run: the recorders may start again.
        handles[i] = dlopen(kLibraries[i], RTLD_NOW | RTLD_LOCAL);
        if (!handles[i]) {
            const char* error = dlerror();
            loaded.why = std::string("video recording needs FFmpeg's ") + kLibraries[i] + " (" +
                         (error ? error : "it cannot be opened") + ")";
            return loaded;
        }
    }
    auto find = [&](const char* name) -> void* {
        for (void* handle : handles) {
            if (void* symbol = dlsym(handle, name)) return symbol;
        }
        loaded.why = std::string("FFmpeg's libraries lack ") + name;
        return nullptr;
    };
#define EMBREL_FFMPEG_FIND(name)                                                  \
    loaded.libs.name = reinterpret_cast<decltype(loaded.libs.name)>(find(#name)); \
    if (!loaded.libs.name) return loaded;
    EMBREL_FFMPEG_FUNCTIONS(EMBREL_FFMPEG_FIND)
#undef EMBREL_FFMPEG_FIND
    loaded.ok = true;
    return loaded;
}

}  // namespace

const FfmpegLibs* LoadFfmpeg(std::string* why) {
    static const Loaded loaded = Load();  // once, and safely from any thread
    if (!loaded.ok) {
        if (why) *why = loaded.why;
        return nullptr;
    }
    return &loaded.libs;
}

}  // namespace host
