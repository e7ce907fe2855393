#include "x11_map.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>

#include "process/quit_signal.h"
#include "host/host.h"

namespace host {
namespace {

constexpr int64_t kSliceNs = 20'000'000;

}  // namespace

Mapped MapOnX11(SDL_Window* window, int64_t boundNs) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return Mapped::kYes;
    Display* display = info.info.x11.display;
    const Window xid = info.info.x11.window;
    const int64_t end = Host::Now() + boundNs;
    bool asked = false;
    for (;;) {
        // A round trip: the server's answer, after the map request went.
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, xid, &attributes)) return Mapped::kNo;
        if (attributes.map_state == IsViewable) return Mapped::kYes;
        // Asked once: a window manager answers by mapping it in its frame,
        // or never.
        if (!asked && attributes.map_state == IsUnmapped) {
            XMapRaised(display, xid);
            asked = true;
            continue;
        }
        const int64_t left = end - Host::Now();
        if (left <= 0) return Mapped::kNo;
        if (process::WaitUnlessQuit(std::min(left, kSliceNs))) return Mapped::kQuit;
    }
}

}  // namespace host
