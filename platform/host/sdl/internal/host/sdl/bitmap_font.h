// The host's own small bitmap font, for the few words it puts on the
// screen itself (the keys' hint, what a key did): 5 x 9 cells, letters,
// digits and the common punctuation of ASCII.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// A line of n characters is n * kFontAdvance + 1 pixels wide and
// kFontLineHeight tall.
inline constexpr int kFontAdvance = 6;
inline constexpr int kFontLineHeight = 11;

struct TextPicture {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;  // 0xAARRGGBB, rows top first
};

// `text` in white with a one-pixel black edge, so that it reads over the
// picture as well as over the black border; elsewhere transparent.
// Characters the font lacks are blanks.
TextPicture DrawText(const std::string& text);

}  // namespace host
