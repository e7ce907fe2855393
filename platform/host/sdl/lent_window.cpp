#include "host/sdl/lent_window.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "host/sdl/scan_out_choice.h"
#include "x11_lent_window.h"

namespace host {

SDL_Window* LentWindow::Open(unsigned long windowId) {
    if (window_) return window_;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) {
        std::fprintf(stderr,
                     "embrel: drawing into another program's window needs an X11 display, and "
                     "SDL's video driver is %s\n",
                     driver ? driver : "none");
        return nullptr;
    }
    std::string why;
    const unsigned long xid = FindLentWindow(windowId, &why);
    if (xid == 0) {
        std::fprintf(stderr, "embrel: %s\n", why.c_str());
        return nullptr;
    }
    // Nothing is dropped onto another program's window through us.
    SDL_EventState(SDL_DROPFILE, SDL_DISABLE);
    SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
    // An OpenGL window from the start, so the renderer need not make it
    // anew; where OpenGL cannot be loaded, or must not be (a limited
    // address space), a plain one.
    void* native = reinterpret_cast<void*>(static_cast<uintptr_t>(xid));
    if (!AddressSpaceLimited()) {
        SDL_SetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL, "1");
        window_ = SDL_CreateWindowFrom(native);
    }
    if (!window_) {
        SDL_SetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL, "0");
        window_ = SDL_CreateWindowFrom(native);
    }
    if (!window_) {
        std::fprintf(stderr, "embrel: cannot draw into the window 0x%lx: %s\n", xid,
                     SDL_GetError());
        return nullptr;
    }
    xid_ = xid;
    FollowLentWindow(window_);
    return window_;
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
}

}  // namespace host
