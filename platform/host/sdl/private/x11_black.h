// What an X server shows of a window before the program draws into it.
// SDL makes its windows with no background, so the server leaves whatever
// was on the screen there (or white) wherever a window is new: at its map,
// and where it grows to full screen.
#pragma once

#include <SDL.h>

namespace host {

// The server paints `window` black wherever nothing is drawn: from its map
// on, and at every exposure. Nothing outside X11. Call before the window
// is mapped, and again where SDL made its X window anew.
void PaintBlackOnX11(SDL_Window* window);

}  // namespace host
