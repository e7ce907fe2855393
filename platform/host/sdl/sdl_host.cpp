#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/host_table.h"
#include "sdl_host_impl.h"
#include "sdl_log.h"

namespace host {
namespace {

bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

SdlHost::SdlHost(const Options& options) : Host(options) {}

SdlHost::~SdlHost() {
    Finish();  // here, while the video of Shift+F12 can still be reached
    StopX11Watch();
    // What is left belongs to a server that has it no more (or is gone): the
    // process is ending, and the server frees a client's windows itself.
    if (lost_ != Lost::kNone) return;
    DropScreenResources();
    for (auto& [hwnd, window] : windows_) SDL_DestroyWindow(window);
    windows_.clear();
    if (lent_) SDL_DestroyWindow(lent_);  // SDL's record only: the window stays its owner's
    if (videoUp_) SDL_Quit();
}

bool SdlHost::Video() const {
    if (lost_ != Lost::kNone) return false;
    if (videoTried_) return videoUp_;
    videoTried_ = true;
    // Only a real display counts. SDL could fall back to a driver that
    // shows nothing (or take over a console); that happens only when
    // SDL_VIDEODRIVER asks for it.
    const bool driverAsked = EnvSet("SDL_VIDEODRIVER");
    const bool x11 = EnvSet("DISPLAY");
    bool wayland = EnvSet("WAYLAND_DISPLAY");
    if (ScreenIsLent() && !driverAsked) {
        // Another program's window is an X window: only X11 is tried.
        if (!x11) {
            noDisplay_ =
                "drawing into another program's window needs an X11 display, and DISPLAY "
                "is not set";
            return false;
        }
        wayland = false;
    }
    if (driverAsked) {
        noDisplay_ = std::string("the SDL video driver ") + std::getenv("SDL_VIDEODRIVER") +
                     " cannot be started";
    } else if (x11 && wayland) {
        noDisplay_ = std::string("neither the display ") + std::getenv("DISPLAY") +
                     " nor the Wayland display " + std::getenv("WAYLAND_DISPLAY") +
                     " can be opened";
    } else if (x11) {
        noDisplay_ = std::string("the display ") + std::getenv("DISPLAY") + " cannot be opened";
    } else if (wayland) {
        noDisplay_ = std::string("the Wayland display ") + std::getenv("WAYLAND_DISPLAY") +
                     " cannot be opened";
    } else {
        noDisplay_ = "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)";
        return false;
    }
    RouteSdlMessages();
    // Only the kind of display that is named is tried: SDL would otherwise
    // go on to a Wayland socket nobody named after an X display failed.
    if (!driverAsked && x11 != wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
    // The quit signals stay with the host's own handlers.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, options().vsync ? "1" : "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driverAsked && driver &&
        (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    videoUp_ = true;
    StartX11Watch(const_cast<SdlHost*>(this));
    return true;
}

void SdlHost::ExplainNoDisplay() {
    if (explained_ || Video()) return;
    explained_ = true;
    std::fprintf(stderr,
                 "embrel: %s; to run without a display use --headless (and --record PATH to "
                 "keep the frames)\n",
                 noDisplay_.c_str());
}

void SdlHost::DisplayLost(const std::string& display) {
    lost_ = Lost::kDisplay;
    ScreenLost("the connection to the display " + display + " was lost");
    Finish();
    std::fflush(nullptr);
    // Not exit(): the call that noticed may be deep in SDL or the GL driver,
    // holding their locks, and their exit handlers would wait on them or
    // talk to the dead server. Nothing is left to give back: the recording
    // is finished, and the screen went with the server.
    _Exit(1);
}

void SdlHost::WindowDestroyed(SDL_Window* window, const std::string& display) {
    if (lost_ != Lost::kNone) return;
    if (window == lent_) {
        LentWindowGone(display);
        return;
    }
    lost_ = Lost::kWindow;
    if (window == screen_) {
        // Dropped without a call: SDL would only fail on the missing window.
        renderer_ = nullptr;
        texture_ = nullptr;
        surfaceReady_ = false;
        screen_ = nullptr;
        screenHwnd_ = nullptr;
    }
    ScreenLost("the window on the display " + display + " was destroyed by another program");
}

std::vector<SDL_Window*> SdlHost::Windows() const {
    std::vector<SDL_Window*> windows;
    for (const auto& [hwnd, window] : windows_) windows.push_back(window);
    if (lent_) windows.push_back(lent_);
    return windows;
}

bool SdlHost::HasDisplay() const {
    return Video();
}

SDL_Window* SdlHost::WindowFor(HWND hwnd, const std::string& title) {
    auto it = windows_.find(hwnd);
    if (it != windows_.end()) return it->second;
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ModeWidth(),
                         ModeHeight(), SDL_WINDOW_HIDDEN);
    if (!window) return nullptr;
    windows_[hwnd] = window;
    return window;
}

void SdlHost::ShowWindow(HWND hwnd, const std::string& title, const Icon* icon) {
    if (!Video() || ScreenIsLent()) return;  // the picture goes into the lent window only
    SDL_Window* window = WindowFor(hwnd, title);
    if (!window) return;
    SDL_SetWindowTitle(window, title.c_str());
    if (icon && icon->width > 0 && icon->height > 0 &&
        icon->argb.size() >= static_cast<size_t>(icon->width) * icon->height) {
        // SDL copies the picture, so the surface may borrow the icon's pixels.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint32_t*>(icon->argb.data()), icon->width, icon->height, 32,
            icon->width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (surface) {
            SDL_SetWindowIcon(window, surface);
            SDL_FreeSurface(surface);
        }
    }
    SDL_ShowWindow(window);
}

void SdlHost::DestroyWindow(HWND hwnd) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    if (lost_ != Lost::kNone) {
        windows_.erase(it);
        return;
    }
    if (it->second == screen_) {
        ReleaseScreen();
        DropScreenResources();
        screen_ = nullptr;
        screenHwnd_ = nullptr;
    }
    SDL_DestroyWindow(it->second);
    windows_.erase(it);
}

bool SdlHost::AcquireScreen(HWND hwnd) {
    if (!Video()) return false;  // also once the screen was lost
    if (ScreenIsLent()) return AcquireLentWindow();
    SDL_Window* window = WindowFor(hwnd, "");
    if (!window) return false;
    if (screen_ && screen_ != window) DropScreenResources();
    screen_ = window;
    screenHwnd_ = hwnd;
    // The renderer first: an OpenGL one may re-create the window, which
    // would undo any placement made before it.
    if (!OpenScanOut(window)) return false;  // sdl_surface_scanout.cpp
    // Full screen or a window, on the monitor chosen (sdl_monitors.cpp).
    if (!ShowScreen(window)) return false;
    SDL_RaiseWindow(window);
    SDL_ShowCursor(pointerVisible_ ? SDL_ENABLE : SDL_DISABLE);
    StartRefreshGate(window);
    StartHint();
    return true;
}

bool SdlHost::SetMode(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (scanOut_ == ScanOutPath::kSurface) {
        if (!screen_) return false;
        NoteMode(width, height);
        surfaceReady_ = true;
        shownSurface_ = nullptr;  // the border again, round the new picture
        gate_.Reset();
        return true;
    }
    if (!renderer_) return false;
    NoteMode(width, height);
    return MakeTexture();
}

void SdlHost::ReleaseScreen() {
    if (lost_ != Lost::kNone) {
        // The window (or the whole display) is gone: nothing to give back.
        screen_ = nullptr;
        screenHwnd_ = nullptr;
        pointerVisible_ = true;
        return;
    }
    if (ScreenIsLent()) {
        ReleaseLentWindow();
        return;
    }
    if (screen_) {
        SaveSettings();  // how the run ends, for the next one (sdl_settings.cpp)
        SDL_SetWindowFullscreen(screen_, 0);
        if (!windowed_) {
            // Back to an ordinary window of the emulated screen's size.
            SDL_SetWindowBordered(screen_, SDL_TRUE);
            SDL_SetWindowSize(screen_, ModeWidth(), ModeHeight());
            SDL_SetWindowPosition(screen_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
        // What is left in the window is no longer the program's picture.
        DropScreenResources();
        screen_ = nullptr;
        screenHwnd_ = nullptr;
    }
    pointerVisible_ = true;
    if (videoUp_) {
        SDL_ShowCursor(SDL_ENABLE);
        SDL_PumpEvents();
    }
}

void SdlHost::DropScreenResources() {
    DropHint();
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    textureWidth_ = textureHeight_ = 0;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    DropSurface();
    framePending_ = false;
    redraw_ = false;
}

void SdlHost::SetPointerVisible(bool visible) {
    pointerVisible_ = visible;
    if (videoUp_ && lost_ == Lost::kNone && !ScreenIsLent())
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// A display can be reached when one is named, or a driver is asked for.
extern const HostEntry kSdlHost = {
    "sdl",
    true,
    [] { return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER"); },
    [](const Options& options) -> std::unique_ptr<Host> {
        return std::make_unique<SdlHost>(options);
    },
};

}  // namespace host
