#include "host/sdl/texture_scan_out.h"

#include "host/host.h"
#include "host/sdl/fit_rect.h"
#include "host/sdl/vsync.h"
#include "host/scan_pixels.h"

namespace host {

TextureScanOut::TextureScanOut(Vsync& vsync, Hint& hint, Notice& notice, ScanOutChoice choice,
                               SDL_Renderer* renderer)
    : ScanOut(hint, notice), vsync_(vsync), choice_(std::move(choice)), renderer_(renderer) {}

bool TextureScanOut::Open(SDL_Window* window) {
    if (!renderer_) {
        renderer_ = vsync_.MakeRenderer(window);
        // Where the choice made none (it went for the window's surface,
        // which could not be had), this one is what --stats names.
        if (renderer_ && choice_.rendererName.empty())
            choice_.rendererName = RendererName(renderer_);
    }
    return renderer_ != nullptr;
}

bool TextureScanOut::SetMode(int width, int height) {
    if (texture_ && width_ == width && height_ == height) return true;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    if (!texture_) return false;
    width_ = width;
    height_ = height;
    RestartSlots();
    return true;
}

void TextureScanOut::Upload(const ScreenMemory& screen, const Colour* palette) {
    const PixelTable table = MakePixelTable(palette, 16, 8, 0, 0xFF000000u);  // ARGB8888
    void* dst = nullptr;
    int dstPitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &dst, &dstPitch) != 0) return;
    ScalePixels({screen.bits, screen.pitch, width_, height_}, table, 1,
                {static_cast<uint8_t*>(dst), dstPitch, width_, height_});
    SDL_UnlockTexture(texture_);
}

void TextureScanOut::Show(const ScreenMemory& screen, const Colour* palette, bool newFrame,
                          bool /*redraw: the whole window is drawn anyway*/) {
    if (newFrame) Upload(screen, palette);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const Rect fit = FitScreen(width_, height_, outW, outH);
    const SDL_Rect dst = {fit.x, fit.y, fit.w, fit.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    DrawOverlay(fit, outW, outH);
    SDL_RenderPresent(renderer_);
}

void TextureScanOut::DrawOverlay(const Rect& picture, int outWidth, int outHeight) {
    const std::optional<OverlayLine> line = Overlay(picture, outWidth, outHeight);
    if (!line) {
        DropOverlay();
        return;
    }
    if (!overlayTexture_ || overlaySerial_ != line->serial) {
        DropOverlay();
        const TextPicture& text = *line->text;
        overlayTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STATIC, text.width, text.height);
        if (!overlayTexture_) {
            OverlayFailed(line->serial);
            return;
        }
        SDL_UpdateTexture(overlayTexture_, nullptr, text.argb.data(), text.width * 4);
        SDL_SetTextureBlendMode(overlayTexture_, SDL_BLENDMODE_BLEND);
        overlaySerial_ = line->serial;
    }
    const HintPlace& place = line->place;
    if (place.overPicture) {
        const SDL_Rect band = {place.band.x, place.band.y, place.band.w, place.band.h};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 160);
        SDL_RenderFillRect(renderer_, &band);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    }
    const SDL_Rect at = {place.text.x, place.text.y, place.text.w, place.text.h};
    SDL_RenderCopy(renderer_, overlayTexture_, nullptr, &at);
}

void TextureScanOut::DropOverlay() {
    // The renderer takes its textures with it; only a live one is asked.
    if (overlayTexture_ && renderer_) SDL_DestroyTexture(overlayTexture_);
    overlayTexture_ = nullptr;
}

void TextureScanOut::Drop() {
    DropOverlay();
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    width_ = height_ = 0;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void TextureScanOut::DropWithoutCalls() {
    renderer_ = nullptr;
    texture_ = nullptr;
    overlayTexture_ = nullptr;
}

std::string TextureScanOut::Report() const {
    return "scan-out: texture, scaled by the renderer " + choice_.rendererName +
           (choice_.asked     ? ", as EMBREL_SCANOUT asks"
            : choice_.limited ? ", as the address space is limited"
                              : "");
}

}  // namespace host
