// The windows and the screen: SDL's video at the first need, a window for
// each of the program's top-level windows, and the screen taken and given
// back, through the parts that own the scan-out, the hint and the rest.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/host_table.h"
#include "host/sdl/scan_out_choice.h"
#include "sdl_host.h"
#include "wayland_seat.h"
#include "wayland_watch.h"
#include "x11_black.h"
#include "x11_lent_window.h"
#include "x11_map.h"
#include "x11_title.h"
#include "x11_visual.h"

namespace host {
namespace {

bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

constexpr int64_t kShowWaitNs = 10'000'000'000;

}  // namespace

SdlHost::SdlHost(const Options& options)
    : Host(options),
      vsync_(options.vsync),
      captures_(options.record, notice_,
                [this](const std::string& error) { OutputFailed(error); }) {}

SdlHost::~SdlHost() {
    Finish();  // here, while the video of Shift+F12 can still be reached
    StopX11Watch();
    // What is left belongs to a server that has it no more (or is gone): the
    // process is ending, and the server frees a client's windows itself.
    if (lost_ != Lost::kNone) return;
    waylandKeys_.Close();
    DropScreenResources();
    for (auto& [id, window] : windows_) SDL_DestroyWindow(window);
    windows_.clear();
    if (kept_) SDL_DestroyWindow(kept_);  // a screen never released
    lent_.Close();
    video_.Quit();
}

bool SdlHost::Video() const {
    if (lost_ != Lost::kNone) return false;
    if (!video_.Up()) {
        // A lent window is looked up (and its end watched) before SDL says
        // anything to the server, where SDL's video will be X11's.
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (ScreenIsLent() && EnvSet("DISPLAY") &&
            (!driver || !*driver || std::strcmp(driver, "x11") == 0))
            const_cast<SdlHost*>(this)->lent_.Find(options().windowId);
        if (video_.Start(ScreenIsLent())) StartX11Watch(const_cast<SdlHost*>(this));
    }
    return video_.Up();
}

void SdlHost::ExplainNoDisplay() {
    if (!Video()) video_.Explain();
}

void SdlHost::DisplayLost(const std::string& display) {
    ConnectionLost("the display " + display);
}

bool SdlHost::WaylandGone() const {
    for (SDL_Window* window : Windows())
        if (WaylandConnectionFailed(window)) return true;
    return false;
}

void SdlHost::ConnectionLost(const std::string& display) {
    lost_ = Lost::kDisplay;
    ScreenLost("the connection to " + display + " was lost");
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
    if (window == lent_.Window()) {
        LentWindowGone(display);
        return;
    }
    lost_ = Lost::kWindow;
    if (window == screen_) {
        // Dropped without a call: SDL would only fail on the missing window.
        if (scanOut_) scanOut_->Forget();
        screen_ = nullptr;
    }
    if (window == kept_) kept_ = nullptr;
    ScreenLost("the window on the display " + display + " was destroyed by another program");
}

std::vector<SDL_Window*> SdlHost::Windows() const {
    std::vector<SDL_Window*> windows;
    for (const auto& [id, window] : windows_) windows.push_back(window);
    if (kept_) windows.push_back(kept_);
    if (lent_.Window()) windows.push_back(lent_.Window());
    return windows;
}

bool SdlHost::LentWindowEnded(bool noSuchWindow, unsigned long resource,
                              const std::string& display) {
    if (!ScreenIsLent()) return false;
    if (lost_ == Lost::kWindow) return true;  // what is still queued about it
    // No such window, and it is the lent one: gone, since it was there at
    // the first request. Anything else may be of what was made for it (a
    // GC, a GL drawable): the watch's connection tells.
    const bool gone =
        (noSuchWindow && lent_.Xid() != 0 && resource == lent_.Xid()) || lent_.Ended(true);
    if (gone) LentWindowGone(display);
    return gone;
}

bool SdlHost::LentWindowCheck(bool now) {
    if (!ScreenIsLent() || lost_ == Lost::kDisplay) return false;
    if (lost_ == Lost::kWindow) return true;
    if (!lent_.Ended(now)) return false;
    LentWindowGone(lent_.DisplayName());
    return true;
}

bool SdlHost::HasDisplay() const {
    return Video();
}

SDL_Window* SdlHost::WindowFor(WindowId id, const std::string& title) {
    auto it = windows_.find(id);
    if (it != windows_.end()) return it->second;
    // An OpenGL window from the start: the renderer would otherwise make
    // it anew, mapped again before anything is drawn. Where OpenGL cannot
    // be loaded, or must not be (a limited address space), a plain one.
    auto make = [&](Uint32 flags) {
        return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                ModeWidth(), ModeHeight(), SDL_WINDOW_HIDDEN | flags);
    };
    SDL_Window* window = AddressSpaceLimited() ? nullptr : make(SDL_WINDOW_OPENGL);
    if (!window) window = make(0);
    if (!window) return nullptr;
    PaintBlackOnX11(window);  // black from its map, before a frame is drawn
    windows_[id] = window;
    return window;
}

bool SdlHost::MapInTime(SDL_Window* window) {
    if (noScreen_ || lost_ != Lost::kNone) return false;
    switch (MapOnX11(window, kShowWaitNs)) {
        case Mapped::kYes:
            return true;
        case Mapped::kNo:
            // A window destroyed meanwhile was said already.
            if (lost_ == Lost::kNone)
                ScreenLost("the window manager did not show the window within 10 seconds");
            break;
        case Mapped::kQuit:
            break;
    }
    noScreen_ = true;
    return false;
}

bool SdlHost::ShowInTime(SDL_Window* window) {
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) return true;  // SDL would do nothing
    if (!MapInTime(window)) return false;
    SDL_ShowWindow(window);
    return true;
}

bool SdlHost::SetBordered(SDL_Window* window, bool bordered) {
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) && !MapInTime(window)) return false;
    SDL_SetWindowBordered(window, bordered ? SDL_TRUE : SDL_FALSE);
    return true;
}

void SdlHost::ShowWindow(WindowId id, const std::string& title, const Icon* icon) {
    if (!Video() || ScreenIsLent()) return;  // the picture goes into the lent window only
    SDL_Window* window = WindowFor(id, title);
    if (!window) return;
    SDL_SetWindowTitle(window, title.c_str());
    NameOnX11(window);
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
    ShowInTime(window);
}

void SdlHost::DestroyWindow(WindowId id) {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    if (lost_ != Lost::kNone) {
        windows_.erase(it);
        return;
    }
    if (it->second == screen_) {
        // The screen is the DirectDraw object's, which holds it exclusively:
        // full screen and the last picture stay until it is released
        // (ReleaseScreen), and SDL's window with them.
        kept_ = it->second;
        windows_.erase(it);
        return;
    }
    SDL_DestroyWindow(it->second);
    windows_.erase(it);
}

bool SdlHost::AcquireScreen(WindowId id) {
    if (!Video()) return false;  // also once the screen was lost
    if (ScreenIsLent()) return AcquireLentWindow();
    if (noScreen_) return true;  // the run ends at its first key query
    SDL_Window* window = WindowFor(id, "");
    if (!window) return false;
    if (screen_ && screen_ != window) DropScreenResources();
    if (PaletteScreen(window)) return false;  // the program's own report follows
    screen_ = window;
    // The scan-out first: an OpenGL renderer may re-create the window,
    // which would undo any placement made before it.
    if (!OpenScanOut(window)) return noScreen_;
    PaintBlackOnX11(window);  // again, where the renderer made its X window anew
    NameOnX11(window);
    // Full screen or a window, on the monitor chosen (sdl_monitors.cpp).
    if (!ShowScreen(window)) return noScreen_;
    SDL_RaiseWindow(window);
    SDL_ShowCursor(pointerVisible_ ? SDL_ENABLE : SDL_DISABLE);
    FollowRefresh(window);
    SeedKeysDown();
    hint_.Start(isatty(STDERR_FILENO));
    return true;
}

bool SdlHost::AcquireLentWindow() {
    // Gone at any step of taking it, from the first request about it on:
    // the screen was had and is over, and the run ends at its first key
    // query with status 0, as at any later moment.
    SDL_Window* window = lent_.Open(options().windowId);
    if (!window || LentWindowCheck(false)) return LentWindowCheck(true);
    screen_ = window;
    bool opened = false;
    {
        // As for a window of ours, with the window kept there meanwhile.
        X11ServerHold hold;
        if (!hold.Hold(window)) {
            LentWindowGone(lent_.DisplayName());
            return true;
        }
        lent_.SetServerHeld(true);
        opened = OpenScanOut(window);
        lent_.SetServerHeld(false);
    }
    if (LentWindowCheck(!opened)) {
        if (scanOut_) scanOut_->Forget();
        return true;
    }
    if (!opened) return noScreen_;
    FollowRefresh(window);
    return true;
}

bool SdlHost::PaletteScreen(SDL_Window* window) {
    const int depth = PaletteDepthOnX11(window);
    if (depth == 0) return false;
    if (!paletteSaid_) {
        paletteSaid_ = true;
        // In the lent window's words (x11_lent_window.cpp).
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr,
                     "embrel: the display %s has %d-bit colour from a palette: Embrel draws in "
                     "true colour, 15 bits or more\n",
                     display ? display : "", depth);
    }
    return true;
}

bool SdlHost::OpenScanOut(SDL_Window* window) {
    std::string why;
    if (!scanOut_) scanOut_ = ChooseScanOut(window, vsync_, hint_, notice_, &why);
    if (!scanOut_ && !why.empty()) {
        // Not a failure of the program's: said in one line, and the run ends
        // at its first key query with status 1, the program drawing into
        // the screen's memory until then.
        noScreen_ = true;
        ScreenLost(why);
    }
    return scanOut_ && scanOut_->Open(window);
}

void SdlHost::FollowRefresh(SDL_Window* window) {
    const int64_t interval = vsync_.FollowDisplay(window);
    if (scanOut_) scanOut_->FollowRefresh(interval);
}

bool SdlHost::SetMode(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (noScreen_ || lost_ != Lost::kNone) {
        // Nothing is shown any more; the run ends at its next key query.
        NoteMode(width, height);
        return true;
    }
    if (!scanOut_ || !scanOut_->Opened()) return false;
    NoteMode(width, height);
    return scanOut_->SetMode(width, height);
}

void SdlHost::ScanOut(const Colour* palette) {
    captures_.NoteFrame(Memory(), palette, Now());  // for F12 and Shift+F12
    if (scanOut_) scanOut_->Frame(Memory(), palette);
}

std::string SdlHost::ScanOutReport() const {
    return "video driver: " + video_.Driver() + "\n  " +
           (scanOut_ ? scanOut_->Report() + "\n  " : "") + vsync_.Report();
}

void SdlHost::ReleaseScreen() {
    if (lost_ != Lost::kNone) {
        // The window (or the whole display) is gone: nothing to give back.
        kept_ = nullptr;
        screen_ = nullptr;
        pointerVisible_ = true;
        return;
    }
    if (ScreenIsLent()) {
        ReleaseLentWindow();
        return;
    }
    // Where the window was, for the next run in one: read while it is there,
    // saved once the screen is given back, since the file's lock may be
    // another run's for a while. A file that cannot be written is said, and
    // the run's status stays what it was.
    const bool hadScreen = screen_ != nullptr;
    const std::optional<Rect> place =
        screen_ && windowed_ ? std::optional(WindowRect(screen_)) : memory_.Place();
    if (screen_) {
        SDL_SetWindowFullscreen(screen_, 0);
        if (screen_ == kept_) {
            // Its frame window went before: SDL's window goes with the screen.
            DropScreenResources();
            SDL_DestroyWindow(kept_);
            kept_ = nullptr;
        } else if (!windowed_) {
            // Back to an ordinary window of the emulated screen's size.
            SetBordered(screen_, true);
            SDL_SetWindowSize(screen_, ModeWidth(), ModeHeight());
            SDL_SetWindowPosition(screen_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
        // What is left in the window is no longer the program's picture.
        DropScreenResources();
        screen_ = nullptr;
    }
    waylandKeys_.Close();
    keysDownUnseen_.clear();
    pointerVisible_ = true;
    if (video_.Up()) {
        SDL_ShowCursor(SDL_ENABLE);
        SDL_PumpEvents();
    }
    if (hadScreen) memory_.Save(place);
}

void SdlHost::ReleaseLentWindow() {
    DropScreenResources();
    // What is left is no longer the program's picture.
    lent_.Clear();
    screen_ = nullptr;
    pointerVisible_ = true;
}

void SdlHost::LentWindowGone(const std::string& display) {
    if (lost_ != Lost::kNone) return;
    // As with a lost window of ours, nothing is touched again and SDL is not
    // shut down; but this is the end the owner chose, not a failure.
    lost_ = Lost::kWindow;
    if (scanOut_) scanOut_->Forget();
    screen_ = nullptr;
    lent_.Gone(display, QuitRequested());
    RequestQuit();
}

void SdlHost::DropScreenResources() {
    if (scanOut_) scanOut_->Close();
}

void SdlHost::SetPointerVisible(bool visible) {
    pointerVisible_ = visible;
    if (video_.Up() && lost_ == Lost::kNone && !ScreenIsLent())
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

extern const HostEntry kSdlHost = {
    "sdl",
    true,
    [](const Options& options) -> std::unique_ptr<Host> {
        return std::make_unique<SdlHost>(options);
    },
};

}  // namespace host
