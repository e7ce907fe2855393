// A window's showing on X11, with a bound. SDL maps a window it shows and
// waits for its MapNotify without one, and busy-waits for a shown window
// to be viewable when its border changes: a window manager that ignores
// the map request, or is stopped, would hold the run for ever. So the
// window is mapped here and waited for in slices that a quit signal ends;
// SDL then finds it mapped and waits no more.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace host {

enum class Mapped {
    kYes,   // viewable (or no X window: nothing to wait for)
    kNo,    // not viewable within the bound, or the window is gone
    kQuit,  // a quit signal ended the wait
};

// Maps `window` (raised, as SDL does) where it is unmapped, and waits at
// most `boundNs` until it is viewable. Call before an SDL call that would
// wait for it.
Mapped MapOnX11(SDL_Window* window, int64_t boundNs);

}  // namespace host
