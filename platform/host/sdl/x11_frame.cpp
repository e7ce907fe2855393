#include "x11_frame.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace host {
namespace {

constexpr int kFrameWaitMs = 500;

}  // namespace

bool FramedOnX11(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL fills the structure only for a version it is told.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    // A manager that follows the desktop rules names its check window here.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    // With only-if-exists set, None means that no client has named this atom on the server.
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &items, &after, &data);
    const bool managed = status == Success && type == XA_WINDOW && items == 1;
    if (data) XFree(data);
    return managed;
}

void CoverOnX11(SDL_Window* window, const Rect& monitor) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    if (monitor.w <= 0 || monitor.h <= 0) return;
    Display* display = info.info.x11.display;
    // SDL learns the new size from the server's ConfigureNotify.
    XMoveResizeWindow(display, info.info.x11.window, monitor.x, monitor.y,
                      static_cast<unsigned>(monitor.w), static_cast<unsigned>(monitor.h));
    XFlush(display);
}

void AwaitFrame(SDL_Window* window) {
    for (int waited = 0; waited < kFrameWaitMs; waited += 5) {
        // The border sizes change only as SDL handles the window manager's events, so they are
        // pumped before each look.
        SDL_PumpEvents();
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return;
        if (top > 0 || left > 0) return;
        SDL_Delay(5);
    }
}

}  // namespace host
