#include "x11_lent_window.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>

namespace host {
namespace {

int g_lookupError = 0;

extern "C" int NoteLookupError(Display*, XErrorEvent* error) {
    g_lookupError = error->error_code;
    return 0;
}

bool X11Of(SDL_Window* window, Display** display, Window* xid) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    *display = info.info.x11.display;
    *xid = info.info.x11.window;
    return true;
}

}  // namespace

X11LentWatch::~X11LentWatch() {
    if (display_) XCloseDisplay(display_);
}

unsigned long X11LentWatch::Start(unsigned long windowId, std::string* why, int* depth) {
    display_ = XOpenDisplay(nullptr);
    if (!display_) {
        *why = "the display cannot be opened";
        return 0;
    }
    displayName_ = DisplayString(display_);
    const Window xid = windowId != 0 ? windowId : DefaultRootWindow(display_);
    XWindowAttributes attributes{};
    // The process's handler would report a miss as an X error; here it is
    // the answer. The end is selected at once: a window that goes after
    // this first request is no wrong id, but its owner's end of the run.
    g_lookupError = 0;
    XErrorHandler previous = XSetErrorHandler(NoteLookupError);
    const Status got = XGetWindowAttributes(display_, xid, &attributes);
    const int lookupError = g_lookupError;
    if (got && lookupError == 0) XSelectInput(display_, xid, StructureNotifyMask);
    XSync(display_, False);
    XSetErrorHandler(previous);
    // A palette (or grey) visual has no fixed colours for the pixels SDL
    // writes.
    const int visualClass = got && attributes.visual ? attributes.visual->c_class : -1;

    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", xid);
    if (!got || lookupError != 0) {
        *why = std::string("there is no window ") + id + " on the display " + displayName_;
        XCloseDisplay(display_);
        display_ = nullptr;
        return 0;
    }
    if (attributes.c_class == InputOnly) {
        *why = std::string("the window ") + id + " on the display " + displayName_ +
               " is input-only: nothing can be drawn into it";
        XCloseDisplay(display_);
        display_ = nullptr;
        return 0;
    }
    if (attributes.depth < 15 || (visualClass != TrueColor && visualClass != DirectColor)) {
        *why = std::string("the window ") + id + " on the display " + displayName_ + " has " +
               std::to_string(attributes.depth) +
               "-bit colour from a palette: Embrel draws in true colour, 15 bits or more";
        XCloseDisplay(display_);
        display_ = nullptr;
        return 0;
    }
    *depth = attributes.depth;
    xid_ = xid;
    // Gone between the two requests: its end, as any later.
    ended_ = g_lookupError != 0;
    return xid;
}

bool X11LentWatch::TakeEnd() {
    XEvent event;
    while (!ended_ && XPending(display_) > 0) {
        XNextEvent(display_, &event);
        ended_ = event.type == DestroyNotify && event.xdestroywindow.window == xid_;
    }
    return ended_;
}

bool X11LentWatch::Ended() {
    return display_ && TakeEnd();
}

bool X11LentWatch::EndedNow() {
    if (!display_ || ended_) return ended_;
    XSync(display_, False);
    return TakeEnd();
}

X11ServerHold::~X11ServerHold() {
    if (!display_) return;
    XUngrabServer(display_);
    XFlush(display_);
}

bool X11ServerHold::Hold(SDL_Window* window) {
    Display* display = nullptr;
    Window xid = 0;
    if (!X11Of(window, &display, &xid)) return true;  // not X11: nothing to hold
    XGrabServer(display);
    // Whether it is still there, now that nobody can take it away.
    g_lookupError = 0;
    XErrorHandler previous = XSetErrorHandler(NoteLookupError);
    XWindowAttributes attributes{};
    const Status got = XGetWindowAttributes(display, xid, &attributes);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (!got || g_lookupError != 0) {
        XUngrabServer(display);
        XFlush(display);
        return false;
    }
    display_ = display;
    return true;
}

bool FollowLentWindow(SDL_Window* window) {
    Display* display = nullptr;
    Window xid = 0;
    if (!X11Of(window, &display, &xid)) return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, xid, &attributes)) return false;
    XSelectInput(display, xid, attributes.your_event_mask | StructureNotifyMask | ExposureMask);
    XFlush(display);
    return true;
}

void ClearLentWindow(SDL_Window* window) {
    Display* display = nullptr;
    Window xid = 0;
    if (!X11Of(window, &display, &xid)) return;
    XClearWindow(display, xid);
    // Answered now, while the watch can tell the lent window's end from
    // other errors: its owner may destroy it as the run ends (xscreensaver
    // does so beside the SIGTERM), and an error read later, once SDL's
    // video stops, would be said as a stray one.
    XSync(display, False);
}

}  // namespace host
