// How to leave and which keys there are. On a terminal that is one line at
// the start; without one (started from the menu) the screen shows it for
// a few seconds, drawn over the presented picture only: never into the
// screen's memory, so no screenshot or recording has it.
#include <unistd.h>

#include <cstdio>

#include "bitmap_font.h"
#include "hint_place.h"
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

void SdlHost::DrawHint(const FitRect& picture, int outWidth, int outHeight) {
    if (hint_ == Hint::kPending) {
        hint_ = Hint::kShowing;
        hintUntil_ = Now() + kHintShown;
    }
    if (hint_ != Hint::kShowing) return;
    if (Now() >= hintUntil_) {
        hint_ = Hint::kDone;
        DropHint();
        return;
    }
    if (!hintTexture_) {
        const TextPicture text = DrawText(kScreenKeysHint);
        hintTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, text.width, text.height);
        if (!hintTexture_) {
            hint_ = Hint::kDone;
            return;
        }
        SDL_UpdateTexture(hintTexture_, nullptr, text.argb.data(), text.width * 4);
        SDL_SetTextureBlendMode(hintTexture_, SDL_BLENDMODE_BLEND);
        hintWidth_ = text.width;
        hintHeight_ = text.height;
    }
    const HintPlace place = PlaceHint(picture, outWidth, outHeight, hintWidth_, hintHeight_);
    if (place.text.w <= 0) return;
    if (place.overPicture) {
        const SDL_Rect band = {place.band.x, place.band.y, place.band.w, place.band.h};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 160);
        SDL_RenderFillRect(renderer_, &band);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    }
    const SDL_Rect text = {place.text.x, place.text.y, place.text.w, place.text.h};
    SDL_RenderCopy(renderer_, hintTexture_, nullptr, &text);
}

void SdlHost::DropHint() {
    // The renderer takes its textures with it; only a live one is asked.
    if (hintTexture_ && renderer_) SDL_DestroyTexture(hintTexture_);
    hintTexture_ = nullptr;
}

}  // namespace host
