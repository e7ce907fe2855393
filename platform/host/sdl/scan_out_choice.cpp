#include "host/sdl/scan_out_choice.h"

#include <SDL.h>
#include <sys/resource.h>

#include <cstring>
#include <strings.h>

namespace host {

bool ParseScanOutAsk(const char* value, ScanOutAsk* ask, std::string* why) {
    if (!value || !*value || std::strcmp(value, "auto") == 0) {
        *ask = ScanOutAsk::kAuto;
    } else if (std::strcmp(value, "texture") == 0) {
        *ask = ScanOutAsk::kTexture;
    } else if (std::strcmp(value, "software") == 0) {
        *ask = ScanOutAsk::kSurface;
    } else {
        *why = std::string("EMBREL_SCANOUT is '") + value + "'; it takes auto, texture or software";
        return false;
    }
    return true;
}

bool IsOpenGlRenderer(const char* rendererName) {
    return rendererName && std::strncmp(rendererName, "opengl", 6) == 0;
}

bool RendersInSoftware(const char* rendererName, uint32_t rendererFlags, const char* glRenderer) {
    if (rendererFlags & SDL_RENDERER_SOFTWARE) return true;
    if (rendererName && std::strcmp(rendererName, "software") == 0) return true;
    if (!IsOpenGlRenderer(rendererName) || !glRenderer) return false;
    for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast"}) {
        for (const char* at = glRenderer; *at; ++at) {
            if (strncasecmp(at, rasteriser, std::strlen(rasteriser)) == 0) return true;
        }
    }
    return false;
}

bool AddressSpaceLimited() {
    rlimit limit{};
    return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

}  // namespace host
