#include "host/sdl/hint.h"

#include <cstdio>

#include "host/sdl/screen_keys.h"

namespace host {
namespace {

constexpr int64_t kHintShown = 6'000'000'000;  // from the first picture

}  // namespace

void Hint::Start(bool terminal) {
    if (phase_ != Phase::kNone) return;
    if (terminal) std::fprintf(stderr, "embrel: %s\n", ScreenKeysHint().c_str());
    phase_ = Phase::kPending;
}

std::optional<HintPlace> Hint::Place(const Rect& picture, int outWidth, int outHeight,
                                     int64_t now) {
    if (phase_ == Phase::kPending) {
        phase_ = Phase::kShowing;
        until_ = now + kHintShown;
    }
    if (phase_ != Phase::kShowing) return std::nullopt;
    if (now >= until_) {
        phase_ = Phase::kDone;
        return std::nullopt;
    }
    if (text_.argb.empty()) text_ = DrawText(ScreenKeysHint());
    const HintPlace place = PlaceHint(picture, outWidth, outHeight, text_.width, text_.height);
    if (place.text.w <= 0) return std::nullopt;
    return place;
}

}  // namespace host
