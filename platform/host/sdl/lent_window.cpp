#include "host/sdl/lent_window.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "host/sdl/scan_out_choice.h"
#include "x11_lent_window.h"

namespace host {

LentWindow::LentWindow() = default;
LentWindow::~LentWindow() = default;

void LentWindow::Find(unsigned long windowId) {
    if (found_) return;
    found_ = true;
    auto watch = std::make_unique<X11LentWatch>();
    const unsigned long xid = watch->Start(windowId, &why_, &depth_);
    if (xid == 0) return;
    watch_ = std::move(watch);
    xid_ = xid;
}

SDL_Window* LentWindow::Open(unsigned long windowId) {
    if (window_ || opened_) return window_;
    opened_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) {
        std::fprintf(stderr,
                     "embrel: drawing into another program's window needs an X11 display, and "
                     "SDL's video driver is %s\n",
                     driver ? driver : "none");
        return nullptr;
    }
    Find(windowId);
    if (!watch_) {
        std::fprintf(stderr, "embrel: %s\n", why_.c_str());
        return nullptr;
    }
    if (Ended(true)) return nullptr;  // gone since it was found
    const unsigned long xid = xid_;
    // Nothing is dropped onto another program's window through us.
    SDL_EventState(SDL_DROPFILE, SDL_DISABLE);
    SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
    // OpenGL's software rasteriser puts images of its own depth onto the
    // window, which a shallower one (15 or 16 bits) refuses: nothing would
    // be shown, and X would say BadMatch for every frame. There SDL's own
    // renderer draws, into the window's framebuffer in the window's format,
    // and the window's surface is no texture of an OpenGL renderer either.
    const bool openGl = depth_ >= 24 && !AddressSpaceLimited();
    if (depth_ < 24) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Else an OpenGL window from the start, so the renderer need not make
    // it anew; where OpenGL cannot be loaded, or must not be (a limited
    // address space), a plain one.
    void* native = reinterpret_cast<void*>(static_cast<uintptr_t>(xid));
    if (openGl) {
        SDL_SetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL, "1");
        window_ = SDL_CreateWindowFrom(native);
    }
    if (!window_) {
        SDL_SetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL, "0");
        window_ = SDL_CreateWindowFrom(native);
    }
    if (!window_) {
        if (Ended(true)) return nullptr;  // why SDL could not take it
        std::fprintf(stderr, "embrel: cannot draw into the window 0x%lx: %s\n", xid,
                     SDL_GetError());
        return nullptr;
    }
    FollowLentWindow(window_);
    return window_;
}

bool LentWindow::Ended(bool now) {
    if (!watch_) return false;
    return now && !serverHeld_ ? watch_->EndedNow() : watch_->Ended();
}

std::string LentWindow::DisplayName() const {
    return watch_ ? watch_->DisplayName() : "";
}

void LentWindow::Clear() {
    ClearLentWindow(window_);
}

void LentWindow::Gone(const std::string& display, bool quitting) {
    window_ = nullptr;
    if (!quitting) {
        std::fprintf(stderr, "embrel: the window 0x%lx on the display %s is gone; the run ends\n",
                     xid_, display.c_str());
    }
}

void LentWindow::Close() {
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    watch_.reset();
}

}  // namespace host
