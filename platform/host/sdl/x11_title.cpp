#include "x11_title.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace host {

void NameOnX11(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    const char* title = SDL_GetWindowTitle(window);
    if (!title) return;
    Display* display = info.info.x11.display;
    char* list[] = {const_cast<char*>(title)};
    XTextProperty name{};
    // Xutf8 converts from UTF-8 whatever the locale (the program sets none).
    // A letter compound text cannot carry comes out as '?' (a positive
    // status); SDL's property stays only where there is no converter.
    if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &name) < 0) return;
    XSetWMName(display, info.info.x11.window, &name);
    XFree(name.value);
    XFlush(display);
}

}  // namespace host
