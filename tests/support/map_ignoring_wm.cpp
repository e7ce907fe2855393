// A window manager that never shows a window: it takes the screen's
// redirection (SubstructureRedirectMask on the root window), so that every
// client's map and configure requests come to it, and answers none. Prints
// "ready" once it holds the screen, then keeps it until it is killed or
// the server goes.
// usage: map_ignoring_wm
#include <X11/Xlib.h>

#include <cstdio>

namespace {

bool g_refused = false;

int OnError(Display*, XErrorEvent*) {
    g_refused = true;  // another window manager holds the screen
    return 0;
}

}  // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "map_ignoring_wm: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(OnError);
    XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask);
    XSync(display, False);
    if (g_refused) {
        std::fprintf(stderr, "map_ignoring_wm: another window manager runs\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    XEvent event;
    for (;;) XNextEvent(display, &event);  // ends with the connection
}
