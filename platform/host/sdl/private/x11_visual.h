// The colours of a window's X visual. Both ways of the scan-out write true
// colour, 15 bits or more; a visual with a palette (or grey levels, or
// fewer bits) has no fixed colours for the pixels they write, and SDL
// makes such a window without a word.
#pragma once

#include <SDL.h>

namespace host {

// The depth of `window`'s visual where it is not true colour of 15 bits or
// more, else 0 (and 0 where it is no X window).
int PaletteDepthOnX11(SDL_Window* window);

}  // namespace host
