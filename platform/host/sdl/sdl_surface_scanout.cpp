// The scan-out that does not leave the scaling to the renderer: where the
// renderer draws on the processor (scanout_choice.h), the host converts the
// screen through the palette and scales it by whole pixels into the
// window's own surface (SDL's framebuffer: an X shared-memory image on X11),
// in the vectorised rows of scan_pixels.h, and SDL sends it to the display.
// The border around the picture is filled when the surface is new; a frame
// writes the picture alone.
#include <cstdio>
#include <cstdlib>

#include "scan_pixels.h"
#include "scanout_choice.h"
#include "sdl_host_impl.h"

namespace host {
namespace {

// GL_RENDERER of the current OpenGL context: the rasteriser's name.
const char* GlRenderer() {
    if (!SDL_GL_GetCurrentContext()) return nullptr;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return nullptr;
    constexpr unsigned kGlRenderer = 0x1F01;
    return reinterpret_cast<const char*>(getString(kGlRenderer));
}

// Red, green and blue as whole bytes of a 4-byte pixel: what the rows write.
bool BytesPerChannel(const SDL_PixelFormat* format) {
    if (format->BytesPerPixel != 4) return false;
    for (const auto& [loss, shift] :
         {std::pair{format->Rloss, format->Rshift}, std::pair{format->Gloss, format->Gshift},
          std::pair{format->Bloss, format->Bshift}}) {
        if (loss != 0 || shift % 8 != 0) return false;
    }
    return true;
}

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

}  // namespace

bool SdlHost::OpenScanOut(SDL_Window* window) {
    if (scanOut_ == ScanOutPath::kSurface) return true;
    if (scanOut_) {
        if (!renderer_) renderer_ = MakeRenderer(window);  // sdl_vsync.cpp
        return renderer_ != nullptr;
    }
    ScanOutAsk ask = ScanOutAsk::kAuto;
    std::string why;
    if (!ParseScanOutAsk(std::getenv("EMBREL_SCANOUT"), &ask, &why))
        std::fprintf(stderr, "embrel: %s; the renderer decides\n", why.c_str());
    scanOutAsked_ = ask != ScanOutAsk::kAuto;
    if (ask != ScanOutAsk::kSurface) {
        renderer_ = MakeRenderer(window);
        if (renderer_) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer_, &info);
            const char* gl = GlRenderer();
            rendererName_ = std::string(info.name ? info.name : "unnamed");
            if (gl && IsOpenGlRenderer(info.name)) rendererName_ += std::string(" on ") + gl;
            // Vsync, where it works, is the renderer's to give.
            if (ask == ScanOutAsk::kTexture || vsync_ == Vsync::kOn ||
                !RendersInSoftware(info.name, info.flags, gl)) {
                scanOut_ = ScanOutPath::kTexture;
                return true;
            }
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        } else if (ask == ScanOutAsk::kTexture) {
            return false;
        }
    }
    // SDL would otherwise make the window's surface a texture of a renderer
    // of its own, which is the software scaling again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || !BytesPerChannel(surface->format)) {
        if (ask == ScanOutAsk::kSurface) {
            std::fprintf(
                stderr,
                "embrel: the software scan-out cannot draw into this window (%s); the "
                "renderer draws instead\n",
                surface ? SDL_GetPixelFormatName(surface->format->format) : SDL_GetError());
        }
        scanOut_ = ScanOutPath::kTexture;
        renderer_ = MakeRenderer(window);
        return renderer_ != nullptr;
    }
    if (options().vsync && vsync_ == Vsync::kOff) {
        vsync_ = Vsync::kUnavailable;
        std::fprintf(stderr,
                     "embrel: vsync is not available with the software scan-out; frames are paced "
                     "as without --vsync\n");
    }
    scanOut_ = ScanOutPath::kSurface;
    return true;
}

void SdlHost::PresentSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(screen_);
    if (!surface || (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)) return;
    const SurfacePixels target = PixelsOf(surface);
    const Rect picture = FitScreen(ModeWidth(), ModeHeight(), surface->w, surface->h);
    const SDL_PixelFormat* format = surface->format;
    // The whole surface where it is new (a new size, a switch of mode, a
    // window shown again) or the hint leaves the border.
    const bool fresh = surface != shownSurface_ || surface->w != shownWidth_ ||
                       surface->h != shownHeight_ || redraw_;
    const std::optional<HintPlace> hint = HintOnScreen(picture, surface->w, surface->h);
    const bool hintEnded = hintDrawn_ && !hint;
    const bool whole = fresh || hintEnded || (hint && !hintDrawn_);
    if (fresh || hintEnded) FillBorder(target, picture, format->Amask);
    const PixelTable table = MakePixelTable(pendingPalette_.data(), format->Rshift, format->Gshift,
                                            format->Bshift, format->Amask);
    DrawPicture({ScreenBits(), ScreenPitch(), ModeWidth(), ModeHeight()}, table, target, picture);
    // Over the picture the hint is drawn again on every frame, the band
    // darkening it; in the border, which no frame touches, once.
    if (hint && (hint->overPicture || whole)) {
        if (hint->overPicture) Blend(target, hint->band, 0xA0000000u, format);
        // The text as large as its place, by nearest neighbour (as the
        // renderer scales its texture).
        const Rect& at = hint->text;
        for (int y = 0; y < at.h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(target.bits + (at.y + y) * target.pitch) + at.x;
            const uint32_t* text =
                hintText_.argb.data() + ptrdiff_t{y} * hintText_.height / at.h * hintText_.width;
            for (int x = 0; x < at.w; ++x)
                row[x] = Over(text[ptrdiff_t{x} * hintText_.width / at.w], row[x], format);
        }
    }
    hintDrawn_ = hint.has_value();
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    shownSurface_ = surface;
    shownWidth_ = surface->w;
    shownHeight_ = surface->h;
    if (whole) {
        SDL_UpdateWindowSurface(screen_);
    } else {
        const SDL_Rect rect = {picture.x, picture.y, picture.w, picture.h};
        SDL_UpdateWindowSurfaceRects(screen_, &rect, 1);
    }
}

void SdlHost::DropSurface() {
    surfaceReady_ = false;
    shownSurface_ = nullptr;
    hintDrawn_ = false;
}

std::string SdlHost::ScanOutPathReport() const {
    if (!scanOut_) return {};
    const char* asked = scanOutAsked_ ? ", as EMBREL_SCANOUT asks" : "";
    if (scanOut_ == ScanOutPath::kSurface) {
        std::string line = std::string("scan-out: software, the host's ") + ChosenScanPath().name +
                           " rows into the window's surface" + asked;
        if (!rendererName_.empty()) line += " (the renderer: " + rendererName_ + ")";
        return line;
    }
    return "scan-out: texture, scaled by the renderer " + rendererName_ + asked;
}

}  // namespace host
