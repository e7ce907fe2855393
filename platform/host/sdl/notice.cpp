#include "host/sdl/notice.h"

#include <algorithm>

#include "host/sdl/screen_keys.h"

namespace host {
namespace {

constexpr int64_t kSecond = 1'000'000'000;
constexpr int64_t kMessageShown = 3 * kSecond;
constexpr char kRecording[] = "REC ";
constexpr char kBetween[] = "   ";
constexpr char kCut[] = "...";

// The hint's width, which sets the size of the screen's words.
int HintWidth() {
    return static_cast<int>(ScreenKeysHint().size()) * kFontAdvance + 1;
}

// The recording mark: a red disc in a black edge, as tall as a line of text.
TextPicture Disc(int height) {
    TextPicture disc;
    disc.width = disc.height = height;
    disc.argb.assign(static_cast<size_t>(height) * height, 0);
    const double centre = (height - 1) / 2.0, inner = height / 2.0 - 1.5, outer = height / 2.0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < height; ++x) {
            const double dx = x - centre, dy = y - centre, d2 = dx * dx + dy * dy;
            uint32_t& p = disc.argb[static_cast<size_t>(y) * height + x];
            if (d2 <= inner * inner)
                p = 0xFFE8202Au;
            else if (d2 <= outer * outer)
                p = 0xFF000000u;
        }
    }
    return disc;
}

// `left` and `right` side by side, rows top first.
TextPicture Beside(const TextPicture& left, const TextPicture& right) {
    TextPicture both;
    both.width = left.width + right.width;
    both.height = left.height;
    both.argb.reserve(static_cast<size_t>(both.width) * both.height);
    for (int y = 0; y < both.height; ++y) {
        both.argb.insert(both.argb.end(), left.argb.begin() + ptrdiff_t{y} * left.width,
                         left.argb.begin() + ptrdiff_t{y + 1} * left.width);
        both.argb.insert(both.argb.end(), right.argb.begin() + ptrdiff_t{y} * right.width,
                         right.argb.begin() + ptrdiff_t{y + 1} * right.width);
    }
    return both;
}

}  // namespace

std::string RunningTime(int64_t ns) {
    const int64_t seconds = ns > 0 ? ns / kSecond : 0;
    const int64_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    auto two = [](int64_t n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return h > 0 ? std::to_string(h) + ":" + two(m) + ":" + two(s)
                 : std::to_string(m) + ":" + two(s);
}

void Notice::Say(const std::string& text) {
    message_ = text;
    messagePending_ = !text.empty();
}

void Notice::RecordingStarted() {
    recording_ = true;
    recordingSince_ = -1;
}

void Notice::RecordingStopped() {
    recording_ = false;
}

std::string Notice::Compose(int64_t now, int width) const {
    std::string mark = recording_ ? kRecording + RunningTime(now - recordingSince_) : "";
    if (message_.empty()) return mark;
    if (!mark.empty()) mark += kBetween;
    // What fits beside the mark (a disc as wide as a line is tall, then a
    // space) at the smallest scale; a message longer than that loses its
    // middle.
    const int disc = recording_ ? kFontLineHeight + kFontAdvance : 0;
    const int room =
        (width - 2 * kHintMargin - disc - 1) / kFontAdvance - static_cast<int>(mark.size());
    std::string message = message_;
    const int cut = static_cast<int>(sizeof kCut) - 1;
    if (room > cut + 1 && static_cast<int>(message.size()) > room) {
        const size_t head = static_cast<size_t>(room - cut) / 2;
        const size_t tail = static_cast<size_t>(room - cut) - head;
        message = message.substr(0, head) + kCut + message.substr(message.size() - tail);
    }
    return mark + message;
}

std::optional<HintPlace> Notice::Place(const Rect& picture, int outWidth, int outHeight,
                                       int64_t now) {
    if (givenUp_) return std::nullopt;
    if (messagePending_) {
        messagePending_ = false;
        messageUntil_ = now + kMessageShown;
    } else if (!message_.empty() && now >= messageUntil_) {
        message_.clear();
    }
    if (recording_ && recordingSince_ < 0) recordingSince_ = now;
    // As wide as the window where the border below has room for a line,
    // else as wide as the picture it runs along.
    const int below = outHeight - (picture.y + picture.h);
    const int width = below >= kFontLineHeight + 2 * kHintMargin ? outWidth : picture.w;
    const std::string line = Compose(now, width);
    if (line.empty()) {
        line_.clear();
        text_ = {};
        return std::nullopt;
    }
    if (line != line_ || text_.argb.empty()) {
        line_ = line;
        const TextPicture words = DrawText(recording_ ? " " + line : line);
        text_ = recording_ ? Beside(Disc(kFontLineHeight), words) : words;
        ++serial_;
    }
    // The size the hint has in this window, so that the screen's words are
    // all one size (a mark alone would otherwise grow to the largest).
    const HintPlace hint = PlaceHint(picture, outWidth, outHeight, HintWidth(), kFontLineHeight);
    const int scale = std::max(1, hint.text.h / kFontLineHeight);
    const HintPlace place =
        PlaceHint(picture, outWidth, outHeight, text_.width, text_.height, scale);
    if (place.text.w <= 0) return std::nullopt;
    return place;
}

}  // namespace host
