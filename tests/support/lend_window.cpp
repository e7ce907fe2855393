// Another program's window, for the tests that draw into one (the
// screensaver mode): a black top-level window of W x H at the screen's
// top-left corner. Prints its id in decimal once the window is mapped, then
// keeps it until the process is killed or the server goes.
// usage: lend_window WxH
#include <X11/Xlib.h>

#include <cstdio>

int main(int argc, char** argv) {
    unsigned width = 0, height = 0;
    if (argc != 2 || std::sscanf(argv[1], "%ux%u", &width, &height) != 2 || !width || !height) {
        std::fprintf(stderr, "usage: lend_window WxH\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "lend_window: cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, width,
                                              height, 0, 0, BlackPixel(display, screen));
    XStoreName(display, window, "lent window");
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    XEvent event;
    do {
        XNextEvent(display, &event);
    } while (event.type != MapNotify);
    std::printf("%lu\n", window);
    std::fflush(stdout);
    for (;;) XNextEvent(display, &event);  // ends with the connection
}
