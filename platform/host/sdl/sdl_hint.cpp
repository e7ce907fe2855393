// How to leave and which keys there are. On a terminal that is one line at
// the start; without one (started from the menu) the screen shows it for
// a few seconds, drawn over the presented picture only: never into the
// screen's memory, so no screenshot or recording has it.
#include <unistd.h>

#include <cstdio>

#include "bitmap_font.h"
#include "screen_keys.h"
#include "sdl_host_impl.h"

namespace host {
namespace {

constexpr int64_t kHintShown = 6'000'000'000;  // from the first picture

}  // namespace

void SdlHost::StartHint() {
    if (ScreenIsLent() || hint_ != Hint::kNone) return;
    if (isatty(STDERR_FILENO)) {
        std::fprintf(stderr, "embrel: %s\n", kScreenKeysHint);
        hint_ = Hint::kDone;
    } else {
        hint_ = Hint::kPending;
    }
}

std::optional<HintPlace> SdlHost::HintOnScreen(const Rect& picture, int outWidth, int outHeight) {
    if (hint_ == Hint::kPending) {
        hint_ = Hint::kShowing;
        hintUntil_ = Now() + kHintShown;
    }
    if (hint_ != Hint::kShowing) return std::nullopt;
    if (Now() >= hintUntil_) {
        hint_ = Hint::kDone;
        DropHint();
        return std::nullopt;
    }
    if (hintText_.argb.empty()) hintText_ = DrawText(kScreenKeysHint);
    const HintPlace place =
        PlaceHint(picture, outWidth, outHeight, hintText_.width, hintText_.height);
    if (place.text.w <= 0) return std::nullopt;
    return place;
}

void SdlHost::DrawHint(const Rect& picture, int outWidth, int outHeight) {
    const std::optional<HintPlace> place = HintOnScreen(picture, outWidth, outHeight);
    if (!place) return;
    if (!hintTexture_) {
        hintTexture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                              hintText_.width, hintText_.height);
        if (!hintTexture_) {
            hint_ = Hint::kDone;
            return;
        }
        SDL_UpdateTexture(hintTexture_, nullptr, hintText_.argb.data(), hintText_.width * 4);
        SDL_SetTextureBlendMode(hintTexture_, SDL_BLENDMODE_BLEND);
    }
    if (place->overPicture) {
        const SDL_Rect band = {place->band.x, place->band.y, place->band.w, place->band.h};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 160);
        SDL_RenderFillRect(renderer_, &band);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    }
    const SDL_Rect text = {place->text.x, place->text.y, place->text.w, place->text.h};
    SDL_RenderCopy(renderer_, hintTexture_, nullptr, &text);
}

void SdlHost::DropHint() {
    // The renderer takes its textures with it; only a live one is asked.
    if (hintTexture_ && renderer_) SDL_DestroyTexture(hintTexture_);
    hintTexture_ = nullptr;
}

}  // namespace host
