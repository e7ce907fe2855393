// The Xlib side of drawing into a window another program lent (screensaver
// mode): SDL draws into it as a foreign window; these ask the server for
// what SDL does not.
#pragma once

#include <SDL.h>

#include <string>

namespace host {

// The window `windowId` names on $DISPLAY (0: the root window), once it is
// known to exist and to be drawable in true colour (15 bits or more, its
// depth in `depth`); 0, with `why` set, when it is not.
unsigned long FindLentWindow(unsigned long windowId, std::string* why, int* depth);

// Has the server tell SDL's connection of the window's new sizes, its
// exposures and its end: SDL asks for none of them on a window it did not
// make. What else this client selected on it stays selected.
bool FollowLentWindow(SDL_Window* window);

// Paints the window with its own background again, as its owner had it.
void ClearLentWindow(SDL_Window* window);

}  // namespace host
