// Reads a PNG back as the tests check recordings and screenshots: an
// indexed image's own pixel values and palette, without conversion.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

struct PngColor {
    uint8_t red, green, blue;
};

struct PngImage {
    uint32_t width = 0, height = 0;
    int bitDepth = 0;
    int colorType = 0;              // PNG_COLOR_TYPE_*
    std::vector<PngColor> palette;  // PLTE, when there is one
    std::vector<uint8_t> pixels;    // 8-bit images: one byte a pixel, rows packed
    uint8_t At(uint32_t x, uint32_t y) const { return pixels[size_t(y) * width + x]; }
};

// False (and why, if asked) when the file cannot be read as a PNG, or its
// samples are not 8 bits of one channel (indexed or grey).
bool ReadPng(const std::string& path, PngImage* out, std::string* why = nullptr);

}  // namespace test_support
