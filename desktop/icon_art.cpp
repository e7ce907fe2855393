#include "icon_art.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace icon_art {
namespace {

// Which part of a frame a size shows (a square, in screen pixels) and how
// smoothly: each icon pixel is a tent-weighted mean over `spread` icon
// pixels either way of its centre. Chosen by eye, per frame, as the builds
// draw them: musl's rand (the browser build) moves the word otherwise than
// glibc's, so its frames are other pictures.
struct Look {
    long frame;    // of a run, from 1
    int fromSize;  // the smallest size that takes this look
    double left, top, side;
    double spread;
};
constexpr Look kLooks[] = {
    // Frame 185 on the desktop: the word along the bottom, its trails
    // rising up to the right from it, black to their left. The whole word
    // in its fire where it can be read; below that its first letters and
    // their flames, smoothed more at the smallest sizes so they show the
    // flames' edge against the black rather than their grain.
    {185, 128, 80, 80, 400, 1.0},
    {185, 48, 0, 160, 320, 1.5},
    {185, 1, 0, 160, 320, 2.0},
    // Frame 300 in the browser: the word along the bottom right, a trail
    // rising from it up to the right, black to its left.
    {300, 1, 320, 160, 320, 2.0},
};

const Look* LookFor(long frame, int size) {
    for (const Look& look : kLooks) {
        if (look.frame == frame && size >= look.fromSize) return &look;
    }
    return nullptr;
}

// Tent weights of the screen's pixels around `centre`, `radius` either way,
// from `first` on (the frame's edge clips them).
struct Tent {
    int first = 0;
    std::vector<double> weights;
};

Tent TentAround(double centre, double radius, int limit) {
    Tent tent;
    tent.first = std::max(0, static_cast<int>(std::floor(centre - radius)));
    const int last = std::min(limit - 1, static_cast<int>(std::ceil(centre + radius)));
    for (int i = tent.first; i <= last; ++i) {
        tent.weights.push_back(std::max(0.0, 1.0 - std::fabs(i + 0.5 - centre) / radius));
    }
    return tent;
}

}  // namespace

bool HasLook(long frameNumber) {
    return LookFor(frameNumber, 1) != nullptr;
}

std::vector<uint8_t> Draw(const Frame& frame, long frameNumber, int size) {
    const Look* chosen = LookFor(frameNumber, size);
    if (!chosen || frame.width != kScreenWidth || frame.height != kScreenHeight ||
        frame.pixels.size() != static_cast<size_t>(frame.width) * frame.height)
        return {};
    const Look& look = *chosen;
    const double step = look.side / size;
    const double radius = std::max(step * look.spread, 0.5);
    std::vector<Tent> columns;
    for (int x = 0; x < size; ++x)
        columns.push_back(TentAround(look.left + (x + 0.5) * step, radius, frame.width));

    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(size) * size * 3);
    for (int y = 0; y < size; ++y) {
        const Tent row = TentAround(look.top + (y + 0.5) * step, radius, frame.height);
        for (const Tent& column : columns) {
            double heat = 0;
            double weight = 0;
            for (size_t j = 0; j < row.weights.size(); ++j) {
                const uint8_t* line =
                    &frame.pixels[static_cast<size_t>(row.first + j) * frame.width];
                for (size_t i = 0; i < column.weights.size(); ++i) {
                    const double w = row.weights[j] * column.weights[i];
                    heat += w * line[column.first + i];
                    weight += w;
                }
            }
            const long index = weight > 0 ? std::lround(heat / weight) : 0;
            for (int c = 0; c < 3; ++c) rgb.push_back(frame.palette[index * 3 + c]);
        }
    }
    return rgb;
}

}  // namespace icon_art
