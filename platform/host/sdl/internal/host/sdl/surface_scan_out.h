// The way that does not leave the scaling to the renderer: where the
// renderer draws on the processor (scan_out_choice.h), the screen is
// converted through the palette and scaled by whole pixels into the
// window's own surface (SDL's framebuffer: an X shared-memory image on
// X11) in the vectorised rows of scan_pixels.h, and SDL sends it to the
// display. The border around the picture is filled when the surface is
// new; a frame writes the picture alone, and the line over it (what a key
// did, or the hint) where it lies over the picture.
#pragma once

#include <string>

#include "host/sdl/scan_out.h"

namespace host {

class SurfaceScanOut final : public ScanOut {
public:
    SurfaceScanOut(Hint& hint, Notice& notice, ScanOutChoice choice)
        : ScanOut(hint, notice), choice_(std::move(choice)) {}

    bool Open(SDL_Window* window) override;
    bool Opened() const override { return window_ != nullptr; }
    bool SetMode(int width, int height) override;
    bool Ready() const override { return window_ != nullptr && moded_; }
    std::string Report() const override;

private:
    void Show(const ScreenMemory& screen, const Colour* palette, bool newFrame,
              bool redraw) override;
    void Drop() override;
    void DropWithoutCalls() override { Drop(); }

    const ScanOutChoice choice_;
    SDL_Window* window_ = nullptr;
    bool moded_ = false;  // a mode to show
    // The surface as last drawn: a new one (or a new size) gets its border.
    const SDL_Surface* shown_ = nullptr;
    int shownWidth_ = 0, shownHeight_ = 0;
    // The line drawn into the surface at the last present, and where.
    bool overlayDrawn_ = false;
    uint64_t overlaySerial_ = 0;
    Rect overlayAt_;
};

}  // namespace host
