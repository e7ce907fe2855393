#include "host/sdl/scan_out.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/host.h"
#include "host/sdl/scan_out_choice.h"
#include "host/sdl/surface_scan_out.h"
#include "host/sdl/texture_scan_out.h"
#include "host/sdl/vsync.h"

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

}  // namespace

void ScanOut::FollowRefresh(int64_t interval) {
    gate_.SetInterval(interval);
    gate_.Reset();
}

void ScanOut::Frame(const ScreenMemory& screen, const Colour* palette) {
    if (!Ready() || screen.bits == nullptr) return;
    std::memcpy(palette_.data(), palette, sizeof(Colour) * palette_.size());
    pending_ = true;
    // Between refresh slots the frame waits in the screen's memory for the
    // next slot (or the next key poll).
    Flush(screen);
}

void ScanOut::Flush(const ScreenMemory& screen) {
    if (!Ready() || (!pending_ && !redraw_)) return;
    if (!gate_.Due(Host::Now())) return;
    Show(screen, palette_.data(), pending_, redraw_);
    pending_ = false;
    redraw_ = false;
}

std::optional<ScanOut::OverlayLine> ScanOut::Overlay(const Rect& picture, int outWidth,
                                                     int outHeight) {
    const int64_t now = Host::Now();
    // The hint is asked first either way, so its time runs while it gives way.
    const std::optional<HintPlace> hint = hint_.Place(picture, outWidth, outHeight, now);
    if (const std::optional<HintPlace> said = notice_.Place(picture, outWidth, outHeight, now))
        return OverlayLine{*said, &notice_.Text(), notice_.Serial()};
    if (hint) return OverlayLine{*hint, &hint_.Text(), 0};
    return std::nullopt;
}

void ScanOut::OverlayFailed(uint64_t serial) {
    if (serial == 0)
        hint_.GiveUp();
    else
        notice_.GiveUp();
}

void ScanOut::Close() {
    Drop();
    pending_ = false;
    redraw_ = false;
}

void ScanOut::Forget() {
    DropWithoutCalls();
}

std::unique_ptr<ScanOut> ChooseScanOut(SDL_Window* window, Vsync& vsync, Hint& hint, Notice& notice,
                                       std::string* why) {
    ScanOutAsk ask = ScanOutAsk::kAuto;
    std::string bad;
    if (!ParseScanOutAsk(std::getenv("EMBREL_SCANOUT"), &ask, &bad))
        std::fprintf(stderr, "embrel: %s; the renderer decides\n", bad.c_str());
    ScanOutChoice choice;
    choice.asked = ask != ScanOutAsk::kAuto;
    choice.limited = AddressSpaceLimited();
    if (choice.limited) {
        if (ask == ScanOutAsk::kTexture) {
            std::fprintf(stderr,
                         "embrel: EMBREL_SCANOUT asks for the renderer, but the address space is "
                         "limited (ulimit -v), where OpenGL cannot run; the host draws instead\n");
        }
        ask = ScanOutAsk::kSurface;
        choice.asked = false;
    }
    if (ask != ScanOutAsk::kSurface) {
        SDL_Renderer* renderer = vsync.MakeRenderer(window);
        if (renderer) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer, &info);
            const char* gl = GlRenderer();
            choice.rendererName = RendererName(renderer);
            // Vsync, where it works, is the renderer's to give.
            if (ask == ScanOutAsk::kTexture || vsync.On() ||
                !RendersInSoftware(info.name, info.flags, gl))
                return std::make_unique<TextureScanOut>(vsync, hint, notice, choice, renderer);
            SDL_DestroyRenderer(renderer);
        } else if (ask == ScanOutAsk::kTexture) {
            return nullptr;
        }
    }
    // SDL would otherwise make the window's surface a texture of a renderer
    // of its own, which is the software scaling again (and OpenGL).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || !BytesPerChannel(surface->format)) {
        const std::string what =
            surface ? SDL_GetPixelFormatName(surface->format->format) : SDL_GetError();
        if (choice.limited && surface) {
            // A surface of another format (a 16-bit screen): SDL's own
            // software renderer draws into any, and without OpenGL now.
            if (SDL_Renderer* soft = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) {
                choice.rendererName = "software";
                vsync.NoteSurfaceScanOut();
                return std::make_unique<TextureScanOut>(vsync, hint, notice, choice, soft);
            }
        }
        if (choice.limited) {
            const char* driver = SDL_GetCurrentVideoDriver();
            *why = std::string(
                       "the address space is limited (ulimit -v), where OpenGL cannot "
                       "run, and without OpenGL SDL's ") +
                   (driver ? driver : "video") +
                   " driver gives no window surface the host can draw into" +
                   (what.empty() ? "" : " (" + what + ")") + "; run without the limit";
            return nullptr;
        }
        if (ask == ScanOutAsk::kSurface) {
            choice.asked = false;  // the ask is not what runs; this line says so
            std::fprintf(stderr,
                         "embrel: the software scan-out cannot draw into this window (%s); the "
                         "renderer draws instead\n",
                         what.c_str());
        }
        return std::make_unique<TextureScanOut>(vsync, hint, notice, choice);
    }
    vsync.NoteSurfaceScanOut();
    return std::make_unique<SurfaceScanOut>(hint, notice, choice);
}

std::string RendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return "unnamed";
    std::string name = info.name ? info.name : "unnamed";
    const char* gl = GlRenderer();
    if (gl && IsOpenGlRenderer(info.name)) name += std::string(" on ") + gl;
    return name;
}

}  // namespace host
