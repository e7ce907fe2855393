// --vsync: presents wait for the display's refresh, which then sets the
// pace. SDL stands in with a timer of its own where the driver cannot swap
// in step (Xvfb); that is no vsync, so the host says so and paces frames
// itself as without --vsync.
#include <cstdio>

#include "sdl_host_impl.h"

namespace host {
namespace {

// Whether presents really wait for the display: only a GL swap interval
// that took says so; SDL's software renderer has none.
bool SwapsInStep(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (!(info.flags & SDL_RENDERER_PRESENTVSYNC)) return false;
    if (!IsOpenGlRenderer(info.name)) return false;
    return SDL_GL_GetSwapInterval() != 0;
}

}  // namespace

SDL_Renderer* SdlHost::MakeRenderer(SDL_Window* window) {
    const Uint32 vsync = options().vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, vsync);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | vsync);
    if (!renderer || !options().vsync) return renderer;
    const bool wasUnavailable = vsync_ == Vsync::kUnavailable;
    vsync_ = SwapsInStep(renderer) ? Vsync::kOn : Vsync::kUnavailable;
    if (vsync_ == Vsync::kUnavailable) {
        SDL_RenderSetVSync(renderer, 0);
        if (!wasUnavailable) {
            std::fprintf(stderr,
                         "embrel: vsync is not available on this display; frames are paced as "
                         "without --vsync\n");
        }
    }
    return renderer;
}

int SdlHost::VideoFps() const {
    const int fps = options().maxFps >= 0 ? options().maxFps : DefaultMaxFps();
    if (vsync_ == Vsync::kOn && (fps == 0 || fps > refreshHz_)) return refreshHz_;
    return fps;
}

std::string SdlHost::ScanOutReport() const {
    std::string path = ScanOutPathReport();  // sdl_surface_scanout.cpp
    if (!path.empty()) path += "\n  ";
    switch (vsync_) {
        case Vsync::kOn:
            return path + "vsync: on, at the display's " + std::to_string(refreshHz_) + " Hz";
        case Vsync::kUnavailable:
            return path + "vsync: not available on this display (frames paced by the host)";
        case Vsync::kOff:
            break;
    }
    return path + "vsync: off";
}

}  // namespace host
