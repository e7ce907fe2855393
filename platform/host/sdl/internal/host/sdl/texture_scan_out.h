// The renderer's way: 8-bit pixels through the palette into a streaming
// texture that the renderer scales by whole multiples where it can, the
// line over it (what a key did, or the hint) a texture of its own.
#pragma once

#include <string>

#include "host/sdl/scan_out.h"

namespace host {

class TextureScanOut final : public ScanOut {
public:
    // `renderer` (null: none yet) is the one the choice made for the first
    // window, now this scan-out's; Open makes one where there is none.
    TextureScanOut(Vsync& vsync, Hint& hint, Notice& notice, ScanOutChoice choice,
                   SDL_Renderer* renderer = nullptr);

    bool Open(SDL_Window* window) override;
    bool Opened() const override { return renderer_ != nullptr; }
    bool SetMode(int width, int height) override;
    bool Ready() const override { return texture_ != nullptr; }
    std::string Report() const override;

private:
    void Show(const ScreenMemory& screen, const Colour* palette, bool newFrame,
              bool redraw) override;
    void Drop() override;
    void DropWithoutCalls() override;
    void Upload(const ScreenMemory& screen, const Colour* palette);
    // Over the presented picture only.
    void DrawOverlay(const Rect& picture, int outWidth, int outHeight);
    void DropOverlay();

    Vsync& vsync_;
    ScanOutChoice choice_;  // its renderer's name filled in where it made its own
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    SDL_Texture* overlayTexture_ = nullptr;
    uint64_t overlaySerial_ = 0;  // the line the texture holds
};

}  // namespace host
