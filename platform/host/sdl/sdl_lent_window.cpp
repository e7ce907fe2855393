// Screensaver mode: the screen is a window another program lent (--root,
// --window-id, XSCREENSAVER_WINDOW). SDL draws into it as a foreign window
// (SDL_CreateWindowFrom), which it never unmaps, reparents or destroys.
// Nothing else of the window is ours: not its size, which the picture
// follows, nor full screen, the pointer or the keys. Its owner destroying
// it is how such a run ends.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "sdl_host_impl.h"
#include "x11_lent_window.h"

namespace host {

bool SdlHost::AcquireLentWindow() {
    if (!lent_ && !OpenLentWindow()) return false;
    screen_ = lent_;
    if (!OpenScanOut(lent_)) return false;  // as for a window of ours
    StartRefreshGate(lent_);
    return true;
}

bool SdlHost::OpenLentWindow() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) {
        std::fprintf(stderr,
                     "embrel: drawing into another program's window needs an X11 display, and "
                     "SDL's video driver is %s\n",
                     driver ? driver : "none");
        return false;
    }
    std::string why;
    const unsigned long xid = FindLentWindow(options().windowId, &why);
    if (xid == 0) {
        std::fprintf(stderr, "embrel: %s\n", why.c_str());
        return false;
    }
    // Nothing is dropped onto another program's window through us.
    SDL_EventState(SDL_DROPFILE, SDL_DISABLE);
    SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
    // An OpenGL window from the start, so the renderer need not make it
    // anew; where OpenGL cannot be loaded, a plain one for the software
    // renderer.
    SDL_SetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL, "1");
    void* native = reinterpret_cast<void*>(static_cast<uintptr_t>(xid));
    lent_ = SDL_CreateWindowFrom(native);
    if (!lent_) {
        SDL_SetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL, "0");
        lent_ = SDL_CreateWindowFrom(native);
    }
    if (!lent_) {
        std::fprintf(stderr, "embrel: cannot draw into the window 0x%lx: %s\n", xid,
                     SDL_GetError());
        return false;
    }
    lentXid_ = xid;
    FollowLentWindow(lent_);
    return true;
}

void SdlHost::ReleaseLentWindow() {
    DropScreenResources();
    // What is left is no longer the program's picture.
    ClearLentWindow(lent_);
    screen_ = nullptr;
    screenHwnd_ = nullptr;
    pointerVisible_ = true;
}

void SdlHost::LentWindowGone(const std::string& display) {
    // As with a lost window of ours, nothing is touched again and SDL is not
    // shut down; but this is the end the owner chose, not a failure.
    lost_ = Lost::kWindow;
    renderer_ = nullptr;
    texture_ = nullptr;
    surfaceReady_ = false;
    screen_ = nullptr;
    screenHwnd_ = nullptr;
    lent_ = nullptr;
    if (!QuitRequested()) {
        std::fprintf(stderr, "embrel: the window 0x%lx on the display %s is gone; the run ends\n",
                     lentXid_, display.c_str());
    }
    RequestQuit();
}

}  // namespace host
