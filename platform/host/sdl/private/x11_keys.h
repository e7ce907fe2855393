// The keys down on the X server, as the host's virtual keys. SDL learns of
// a key at its press only: one already down when its window is shown is
// never reported (SDL's own keyboard state does not have it either, and it
// drops the key's release), where the program's key rule has it read as
// down at the first query.
#pragma once

#include <SDL.h>

#include <vector>

namespace host {

// The tracked keys down now on the X server of `window`, whichever window
// has the keyboard; none where it is no X window.
std::vector<int> KeysDownOnX11(SDL_Window* window);

}  // namespace host
