// A window manager's frame around the screen's window on X11. SDL counts a
// window's place from the frame's outer corner, but only once it has read
// the frame's size, which comes some time after the window is mapped; a
// place set before that lands a title bar too low. Where no manager runs,
// what one does for a full-screen window is the host's.
#pragma once

#include <SDL.h>

#include "host/rect.h"

namespace host {

// Whether a window manager frames `window` (X11 with a manager running).
bool FramedOnX11(SDL_Window* window);

// Puts `window` over `monitor` (on X11: nothing elsewhere). A full-screen
// window that SDL keeps at its size when the monitor changes (xrandr), as a
// manager would.
void CoverOnX11(SDL_Window* window, const Rect& monitor);

// Once `window` is mapped: waits (a bounded time) until SDL knows the size
// of its frame, so that a place set afterwards is where it is meant.
void AwaitFrame(SDL_Window* window);

}  // namespace host
