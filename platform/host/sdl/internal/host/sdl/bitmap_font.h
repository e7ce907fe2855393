// The host's own small bitmap font, for the few words it puts on the
// screen itself (the keys' hint): 5 x 9 cells, letters, digits and the
// common punctuation of ASCII.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct TextPicture {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;  // 0xAARRGGBB, rows top first
};

// `text` in white with a one-pixel black edge, so that it reads over the
// picture as well as over the black border; elsewhere transparent.
// Characters the font lacks are blanks.
TextPicture DrawText(const std::string& text);

}  // namespace host
