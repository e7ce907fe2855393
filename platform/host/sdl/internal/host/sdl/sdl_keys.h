// SDL key codes to Win32 virtual keys, for GetAsyncKeyState.
#pragma once

#include <SDL.h>

namespace host {

// 0 for keys the program has no virtual key for.
int VirtualKeyFor(SDL_Keycode key);

}  // namespace host
