#include "host/sdl/texture_scan_out.h"

#include "host/host.h"
#include "host/sdl/fit_rect.h"
#include "host/sdl/vsync.h"
#include "host/scan_pixels.h"

namespace host {

TextureScanOut::TextureScanOut(Vsync& vsync, Hint& hint, ScanOutChoice choice,
                               SDL_Renderer* renderer)
    : ScanOut(hint), vsync_(vsync), choice_(std::move(choice)), renderer_(renderer) {}

bool TextureScanOut::Open(SDL_Window* window) {
    if (!renderer_) renderer_ = vsync_.MakeRenderer(window);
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

void TextureScanOut::Upload(const ScreenMemory& screen, const PALETTEENTRY* palette) {
    const PixelTable table = MakePixelTable(palette, 16, 8, 0, 0xFF000000u);  // ARGB8888
    void* dst = nullptr;
    int dstPitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &dst, &dstPitch) != 0) return;
    ScalePixels({screen.bits, screen.pitch, width_, height_}, table, 1,
                {static_cast<uint8_t*>(dst), dstPitch, width_, height_});
    SDL_UnlockTexture(texture_);
}

void TextureScanOut::Show(const ScreenMemory& screen, const PALETTEENTRY* palette, bool newFrame,
                          bool /*redraw: the whole window is drawn anyway*/) {
    if (newFrame) Upload(screen, palette);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const Rect fit = FitScreen(width_, height_, outW, outH);
    const SDL_Rect dst = {fit.x, fit.y, fit.w, fit.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    DrawHint(fit, outW, outH);
    SDL_RenderPresent(renderer_);
}

void TextureScanOut::DrawHint(const Rect& picture, int outWidth, int outHeight) {
    const std::optional<HintPlace> place = hint().Place(picture, outWidth, outHeight, Host::Now());
    if (!place) {
        if (hint().Over()) DropHint();
        return;
    }
    const TextPicture& text = hint().Text();
    if (!hintTexture_) {
        hintTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, text.width, text.height);
        if (!hintTexture_) {
            hint().GiveUp();
            return;
        }
        SDL_UpdateTexture(hintTexture_, nullptr, text.argb.data(), text.width * 4);
        SDL_SetTextureBlendMode(hintTexture_, SDL_BLENDMODE_BLEND);
    }
    if (place->overPicture) {
        const SDL_Rect band = {place->band.x, place->band.y, place->band.w, place->band.h};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 160);
        SDL_RenderFillRect(renderer_, &band);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    }
    const SDL_Rect at = {place->text.x, place->text.y, place->text.w, place->text.h};
    SDL_RenderCopy(renderer_, hintTexture_, nullptr, &at);
}

void TextureScanOut::DropHint() {
    // The renderer takes its textures with it; only a live one is asked.
    if (hintTexture_ && renderer_) SDL_DestroyTexture(hintTexture_);
    hintTexture_ = nullptr;
}

void TextureScanOut::Drop() {
    DropHint();
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    width_ = height_ = 0;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void TextureScanOut::DropWithoutCalls() {
    renderer_ = nullptr;
    texture_ = nullptr;
    hintTexture_ = nullptr;
}

std::string TextureScanOut::Report() const {
    return "scan-out: texture, scaled by the renderer " + choice_.rendererName +
           (choice_.asked ? ", as EMBREL_SCANOUT asks" : "");
}

}  // namespace host
