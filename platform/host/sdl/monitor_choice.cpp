#include "host/sdl/monitor_choice.h"

#include <algorithm>

namespace host {
namespace {

// Touching edges count as inside, and an empty `inner` is inside nothing. The sums are widened so
// that large coordinates cannot overflow int.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.w > 0 && inner.h > 0 && inner.x >= outer.x && inner.y >= outer.y &&
           static_cast<long long>(inner.x) + inner.w <= static_cast<long long>(outer.x) + outer.w &&
           static_cast<long long>(inner.y) + inner.h <= static_cast<long long>(outer.y) + outer.h;
}

bool Valid(const std::vector<Monitor>& monitors, int index) {
    return index >= 0 && index < static_cast<int>(monitors.size());
}

// The inner max keeps clamp's upper bound from falling below 1. An 800 x 600 window on a 1920 x
// 1080 monitor at 1920,0 lands at 2480,240.
Rect Centred(const Rect& bounds, int width, int height) {
    const int w = std::clamp(width, 1, std::max(1, bounds.w));
    const int h = std::clamp(height, 1, std::max(1, bounds.h));
    return {bounds.x + (bounds.w - w) / 2, bounds.y + (bounds.h - h) / 2, w, h};
}

}  // namespace

int MonitorOf(const std::vector<Monitor>& monitors, const Rect& window) {
    for (size_t i = 0; i < monitors.size(); ++i) {
        if (Inside(window, monitors[i].bounds)) return static_cast<int>(i);
    }
    const Rect centre = {window.x + window.w / 2, window.y + window.h / 2, 1, 1};
    for (size_t i = 0; i < monitors.size(); ++i) {
        if (Inside(centre, monitors[i].bounds)) return static_cast<int>(i);
    }
    return -1;
}

int FullScreenMonitor(const std::vector<Monitor>& monitors, int asked, int windowMonitor) {
    if (Valid(monitors, asked)) return asked;
    if (Valid(monitors, windowMonitor)) return windowMonitor;
    return 0;
}

Rect PlaceWindow(const std::vector<Monitor>& monitors, int asked, const std::optional<Rect>& kept,
                 int width, int height) {
    if (monitors.empty()) return {0, 0, width, height};
    // A window dragged down to nearly nothing is not brought back so: it
    // would open as a speck the user could hardly find or grow.
    const bool usable = kept && kept->w >= kMinRememberedWidth && kept->h >= kMinRememberedHeight;
    const std::optional<Rect> remembered = usable ? kept : std::nullopt;
    if (remembered) {
        const int on = MonitorOf(monitors, *remembered);
        const bool fits = on >= 0 && Inside(*remembered, monitors[on].bounds);
        if (fits && (!Valid(monitors, asked) || on == asked)) return *remembered;
    }
    const Rect bounds = monitors[Valid(monitors, asked) ? asked : 0].bounds;
    if (remembered && remembered->w > 0 && remembered->h > 0 && remembered->w <= bounds.w &&
        remembered->h <= bounds.h)
        return Centred(bounds, remembered->w, remembered->h);
    return Centred(bounds, width, height);
}

}  // namespace host
