#include "host/sdl/vsync.h"

#include <cstdio>

#include "host/sdl/scan_out_choice.h"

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

SDL_Renderer* Vsync::MakeRenderer(SDL_Window* window) {
    // SDL's own reading of the hint would otherwise decide.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, asked_ ? "1" : "0");
    const Uint32 vsync = asked_ ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, vsync);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | vsync);
    if (!renderer || !asked_) return renderer;
    const bool wasUnavailable = state_ == State::kUnavailable;
    state_ = SwapsInStep(renderer) ? State::kOn : State::kUnavailable;
    if (state_ == State::kUnavailable) {
        SDL_RenderSetVSync(renderer, 0);
        if (!wasUnavailable) {
            std::fprintf(stderr,
                         "embrel: vsync is not available on this display; frames are paced as "
                         "without --vsync\n");
        }
    }
    return renderer;
}

void Vsync::NoteSurfaceScanOut() {
    if (!asked_ || state_ != State::kOff) return;
    state_ = State::kUnavailable;
    std::fprintf(stderr,
                 "embrel: vsync is not available with the software scan-out; frames are paced "
                 "as without --vsync\n");
}

int64_t Vsync::FollowDisplay(SDL_Window* window) {
    const int index = SDL_GetWindowDisplayIndex(window);
    SDL_DisplayMode mode;
    refreshHz_ = index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0
                     ? mode.refresh_rate
                     : 60;
    // In step with the display every frame is presented: the present
    // itself waits for the refresh.
    return On() ? 1 : 1'000'000'000LL / refreshHz_;
}

int Vsync::VideoFps(int fps) const {
    if (On() && (fps == 0 || fps > refreshHz_)) return refreshHz_;
    return fps;
}

std::string Vsync::Report() const {
    switch (state_) {
        case State::kOn:
            return "vsync: on, at the display's " + std::to_string(refreshHz_) + " Hz";
        case State::kUnavailable:
            return "vsync: not available on this display (frames paced by the host)";
        case State::kOff:
            break;
    }
    return "vsync: off";
}

}  // namespace host
