// Reads an animated GIF back (with giflib) as a viewer plays it: each image
// drawn over the picture left by the ones before, its transparent pixels
// showing what was there, and kept ("do not dispose") for the next.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace test_support {

struct GifColor {
    uint8_t red, green, blue;
    bool operator==(const GifColor&) const = default;
};

struct GifFrame {
    // The picture after this image: the index each pixel was last written
    // with, and the colour it shows (screen size, rows packed).
    std::vector<uint8_t> indices;
    std::vector<GifColor> colors;
    std::vector<GifColor> map;  // the colour table this image used (its own or the global)
    bool localMap = false;
    int left = 0, top = 0, width = 0, height = 0;  // the image's rectangle
    int transparent = -1;                          // -1: none
    int delayCs = 0;
    int disposal = 0;
};

struct GifAnimation {
    int width = 0, height = 0;
    std::vector<GifColor> globalMap;
    bool loopsForever = false;     // NETSCAPE2.0 with a loop count of 0
    std::vector<GifFrame> frames;  // only when read whole
};

// Hands each frame to `each` as it is decoded, so a long animation is never
// all in memory; `out` gets the rest. False (and why, if asked) when giflib
// cannot read the file whole, or an image falls outside the screen or uses
// a colour its table lacks.
bool ReadGif(const std::string& path, GifAnimation* out,
             const std::function<void(const GifFrame&)>& each, std::string* why = nullptr);
// The same, every frame kept in `out->frames`.
bool ReadGif(const std::string& path, GifAnimation* out, std::string* why = nullptr);

}  // namespace test_support
