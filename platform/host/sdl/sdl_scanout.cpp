// The emulated screen onto the window: 8-bit pixels through the palette
// into a streaming texture, scaled by whole multiples where possible,
// presented at most once per refresh slot. Where the renderer draws on the
// processor, the window's surface takes the texture's place
// (sdl_surface_scanout.cpp).
#include <cstring>

#include "fit_rect.h"
#include "scan_pixels.h"
#include "sdl_host_impl.h"

namespace host {

bool SdlHost::MakeTexture() {
    if (texture_ && textureWidth_ == ModeWidth() && textureHeight_ == ModeHeight()) return true;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 ModeWidth(), ModeHeight());
    if (!texture_) return false;
    textureWidth_ = ModeWidth();
    textureHeight_ = ModeHeight();
    gate_.Reset();
    return true;
}

void SdlHost::StartRefreshGate(SDL_Window* window) {
    const int index = SDL_GetWindowDisplayIndex(window);
    SDL_DisplayMode mode;
    refreshHz_ = index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0
                     ? mode.refresh_rate
                     : 60;
    // In step with the display (--vsync, sdl_vsync.cpp) every frame is
    // presented: the present itself waits for the refresh.
    gate_.SetInterval(vsync_ == Vsync::kOn ? 1 : 1'000'000'000LL / refreshHz_);
    gate_.Reset();
}

void SdlHost::Upload(const BYTE* pixels, int pitch, const PALETTEENTRY* palette) {
    const PixelTable table = MakePixelTable(palette, 16, 8, 0, 0xFF000000u);  // ARGB8888
    void* dst = nullptr;
    int dstPitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &dst, &dstPitch) != 0) return;
    ScalePixels({pixels, pitch, textureWidth_, textureHeight_}, table, 1,
                {static_cast<uint8_t*>(dst), dstPitch, textureWidth_, textureHeight_});
    SDL_UnlockTexture(texture_);
}

void SdlHost::Present() {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const Rect fit = FitScreen(textureWidth_, textureHeight_, outW, outH);
    const SDL_Rect dst = {fit.x, fit.y, fit.w, fit.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    DrawHint(fit, outW, outH);  // over the presented picture only (sdl_hint.cpp)
    SDL_RenderPresent(renderer_);
    redraw_ = false;
}

void SdlHost::ScanOut(const PALETTEENTRY* palette) {
    NoteFrame(palette);  // for F12 and Shift+F12 (sdl_captures.cpp)
    if (!ScanOutReady() || ScreenBits() == nullptr) return;
    std::memcpy(pendingPalette_.data(), palette, sizeof(PALETTEENTRY) * 256);
    framePending_ = true;
    // Between refresh slots the frame waits in the screen's memory for the
    // next slot (or the next key poll).
    FlushPending();
}

void SdlHost::FlushPending() {
    if (!ScanOutReady() || (!framePending_ && !redraw_)) return;
    if (!gate_.Due(Now())) return;
    if (scanOut_ == ScanOutPath::kSurface) {
        PresentSurface();  // sdl_surface_scanout.cpp
        framePending_ = false;
        redraw_ = false;
        return;
    }
    if (framePending_) {
        Upload(ScreenBits(), ScreenPitch(), pendingPalette_.data());
        framePending_ = false;
    }
    Present();
}

}  // namespace host
