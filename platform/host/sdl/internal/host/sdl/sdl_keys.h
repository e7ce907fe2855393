// The keys the host tracks, as Win32 virtual keys for GetAsyncKeyState: by
// SDL's key codes (its key events), and by keysym, X11's and xkbcommon's
// alike (the keys already down when the window is shown, which SDL never
// reports).
#pragma once

#include <SDL.h>

#include <cstdint>

namespace host {

// 0 for keys the program has no virtual key for.
int VirtualKeyFor(SDL_Keycode key);
int VirtualKeyForKeysym(uint32_t keysym);

}  // namespace host
