#include "x11_black.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace host {

void PaintBlackOnX11(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const Window xid = info.info.x11.window;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, xid, &attributes) || !attributes.visual) return;
    // Black in the window's own visual: no red, green or blue, and every bit
    // that is none of them (the alpha of a 32-bit visual) set, so that a
    // compositor shows it opaque. A visual with a colour map has the
    // screen's black.
    const Visual* visual = attributes.visual;
    unsigned long black = BlackPixelOfScreen(attributes.screen);
    if (visual->c_class == TrueColor || visual->c_class == DirectColor) {
        const unsigned long colour = visual->red_mask | visual->green_mask | visual->blue_mask;
        const unsigned long depthMask =
            attributes.depth >= 32 ? 0xFFFFFFFFul : (1ul << attributes.depth) - 1;
        black = ~colour & depthMask;
    }
    XSetWindowBackground(display, xid, black);
    // A window already mapped shows it at once.
    if (attributes.map_state != IsUnmapped) XClearWindow(display, xid);
    XFlush(display);
}

}  // namespace host
