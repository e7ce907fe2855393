#include "wayland_watch.h"

#include <SDL_syswm.h>
#include <wayland-client-core.h>

namespace host {

bool WaylandConnectionFailed(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND)
        return false;
    // Set for good once a read or a flush on the socket failed.
    return info.info.wl.display && wl_display_get_error(info.info.wl.display) != 0;
}

}  // namespace host
