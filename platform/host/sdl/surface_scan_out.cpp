#include "host/sdl/surface_scan_out.h"

#include "host/host.h"
#include "host/sdl/fit_rect.h"
#include "host/scan_pixels.h"

namespace host {
namespace {

SurfacePixels PixelsOf(SDL_Surface* surface) {
    return {static_cast<uint8_t*>(surface->pixels), surface->pitch, surface->w, surface->h};
}

// 0xAARRGGBB over the surface's pixel, by its alpha.
uint32_t Over(uint32_t argb, uint32_t pixel, const SDL_PixelFormat* format) {
    const uint32_t alpha = argb >> 24;
    if (alpha == 0) return pixel;  // most of the hint's text box
    auto mix = [&](uint32_t from, int shift) {
        const uint32_t under = pixel >> shift & 0xFF;
        return (from * alpha + under * (255 - alpha) + 127) / 255 << shift;
    };
    return mix(argb >> 16 & 0xFF, format->Rshift) | mix(argb >> 8 & 0xFF, format->Gshift) |
           mix(argb & 0xFF, format->Bshift) | format->Amask;
}

void Blend(const SurfacePixels& surface, const Rect& at, uint32_t argb,
           const SDL_PixelFormat* format) {
    for (int y = at.y; y < at.y + at.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(surface.bits + y * surface.pitch);
        for (int x = at.x; x < at.x + at.w; ++x) row[x] = Over(argb, row[x], format);
    }
}

// `text` as large as `at`, by nearest neighbour (as the renderer scales its
// texture), over what the surface holds.
void DrawText(const SurfacePixels& surface, const Rect& at, const TextPicture& text,
              const SDL_PixelFormat* format) {
    for (int y = 0; y < at.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(surface.bits + (at.y + y) * surface.pitch) + at.x;
        const uint32_t* from = text.argb.data() + ptrdiff_t{y} * text.height / at.h * text.width;
        for (int x = 0; x < at.w; ++x)
            row[x] = Over(from[ptrdiff_t{x} * text.width / at.w], row[x], format);
    }
}

}  // namespace

bool SurfaceScanOut::Open(SDL_Window* window) {
    window_ = window;
    return true;
}

bool SurfaceScanOut::SetMode(int /*width: the screen's memory says*/, int /*height*/) {
    moded_ = true;
    shown_ = nullptr;  // the border again, round the new picture
    RestartSlots();
    return true;
}

void SurfaceScanOut::Show(const ScreenMemory& screen, const Colour* palette,
                          bool /*newFrame: the picture is drawn anyway*/, bool redraw) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)) return;
    const SurfacePixels target = PixelsOf(surface);
    const Rect picture = FitScreen(screen.width, screen.height, surface->w, surface->h);
    const SDL_PixelFormat* format = surface->format;
    // The whole surface where it is new (a new size, a switch of mode, a
    // window shown again), or the line over it leaves or changes.
    const bool fresh =
        surface != shown_ || surface->w != shownWidth_ || surface->h != shownHeight_ || redraw;
    const std::optional<OverlayLine> line = Overlay(picture, surface->w, surface->h);
    const bool lineGone = overlayDrawn_ && (!line || line->serial != overlaySerial_ ||
                                            line->place.text != overlayAt_);
    const bool whole = fresh || lineGone || (line && !overlayDrawn_);
    if (fresh || lineGone) FillBorder(target, picture, format->Amask);
    const PixelTable table =
        MakePixelTable(palette, format->Rshift, format->Gshift, format->Bshift, format->Amask);
    DrawPicture({screen.bits, screen.pitch, screen.width, screen.height}, table, target, picture);
    // Over the picture the line is drawn again on every frame, the band
    // darkening it; in the border, which no frame touches, once.
    if (line && (line->place.overPicture || whole)) {
        if (line->place.overPicture) Blend(target, line->place.band, 0xA0000000u, format);
        DrawText(target, line->place.text, *line->text, format);
    }
    overlayDrawn_ = line.has_value();
    if (line) {
        overlaySerial_ = line->serial;
        overlayAt_ = line->place.text;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    shown_ = surface;
    shownWidth_ = surface->w;
    shownHeight_ = surface->h;
    if (whole) {
        SDL_UpdateWindowSurface(window_);
    } else {
        const SDL_Rect rect = {picture.x, picture.y, picture.w, picture.h};
        SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
    }
}

void SurfaceScanOut::Drop() {
    window_ = nullptr;
    moded_ = false;
    shown_ = nullptr;
    overlayDrawn_ = false;
}

std::string SurfaceScanOut::Report() const {
    const char* asked = choice_.asked     ? ", as EMBREL_SCANOUT asks"
                        : choice_.limited ? ", as the address space is limited"
                                          : "";
    std::string line = std::string("scan-out: software, the host's ") + ChosenScanPath().name +
                       " rows into the window's surface" + asked;
    if (!choice_.rendererName.empty()) line += " (the renderer: " + choice_.rendererName + ")";
    return line;
}

}  // namespace host
