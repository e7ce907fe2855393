#include "x11_lent_window.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>

namespace host {
namespace {

// Xlib hands an error handler no caller data, so the code comes back through this global.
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

unsigned long FindLentWindow(unsigned long windowId, std::string* why) {
    // A connection of its own, so that a wrong id costs SDL's nothing.
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        *why = "the display cannot be opened";
        return 0;
    }
    // Copied now, because the string belongs to the connection closed below and the messages still
    // need it.
    const std::string name = DisplayString(display);
    const Window xid = windowId != 0 ? windowId : DefaultRootWindow(display);
    XWindowAttributes attributes{};
    // The process's handler would report a miss as an X error; here it is
    // the answer.
    g_lookupError = 0;
    XErrorHandler previous = XSetErrorHandler(NoteLookupError);
    const Status got = XGetWindowAttributes(display, xid, &attributes);
    // Handlers are process-wide, so any error still on its way must arrive before the previous one
    // is put back.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);

    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", xid);
    if (!got || g_lookupError != 0) {
        *why = std::string("there is no window ") + id + " on the display " + name;
        return 0;
    }
    if (attributes.c_class == InputOnly) {
        *why = std::string("the window ") + id + " on the display " + name +
               " is input-only: nothing can be drawn into it";
        return 0;
    }
    return xid;
}

bool FollowLentWindow(SDL_Window* window) {
    Display* display = nullptr;
    Window xid = 0;
    if (!X11Of(window, &display, &xid)) return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, xid, &attributes)) return false;
    // XSelectInput replaces this client's whole mask; without your_event_mask the events SDL
    // already selected would stop.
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
