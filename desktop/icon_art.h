// The program's icon, drawn from one of its own frames rather than from the
// framework's stock icon that its resources carry: the word at the bottom
// of the screen with its trail of fire rising behind it. Used at build time
// by the desktop's icons (icons.cpp) and the browser build's favicon
// (platform/web/favicon.cpp), each from the frame its own build renders.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace icon_art {

// A frame of the emulated screen: palette indices, `width` bytes a row, top
// row first, and the palette's 256 colours as R, G, B. The flame's palette
// is a ramp (black, red, yellow, white), so an index is the fire's heat.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::array<uint8_t, 256 * 3> palette{};
};

// The program's screen, which every frame fills.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// Whether the parts of a frame to show are chosen for frame `frameNumber`
// of a run (counted from 1, as --frames and --record NAME-%d.png count):
// the one each build draws from, EMBREL_ICON_FRAME (the top-level
// CMakeLists.txt).
bool HasLook(long frameNumber);

// A size x size icon as R, G, B, top row first, from `frame`, the
// `frameNumber`-th of a run; empty when no look is chosen for that frame or
// it is not the whole screen. Each pixel is the mean heat of its part of
// the frame, shown through the frame's palette, so every pixel is one of
// the program's own colours. The small sizes take a nearer part, smoothed,
// so they show the flames' shape rather than their grain.
std::vector<uint8_t> Draw(const Frame& frame, long frameNumber, int size);

}  // namespace icon_art
