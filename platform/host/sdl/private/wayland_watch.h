// The Wayland connection under SDL. When the compositor goes away, SDL's
// Wayland driver says nothing but a quit event, as if the user had asked
// for the end; the connection itself tells the two apart.
#pragma once

#include <SDL.h>

namespace host {

// Whether the Wayland connection `window` is drawn through has failed
// (false for a window on any other driver).
bool WaylandConnectionFailed(SDL_Window* window);

}  // namespace host
