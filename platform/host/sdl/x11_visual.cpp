#include "x11_visual.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace host {

int PaletteDepthOnX11(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) ||
        !attributes.visual)
        return 0;
    const int visualClass = attributes.visual->c_class;
    const bool trueColour = visualClass == TrueColor || visualClass == DirectColor;
    return trueColour && attributes.depth >= 15 ? 0 : attributes.depth;
}

}  // namespace host
