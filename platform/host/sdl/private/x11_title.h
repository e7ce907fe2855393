// The window's name as X11's older property has it. SDL puts the title's
// UTF-8 bytes in WM_NAME labelled as Latin-1 (STRING), so xprop and window
// managers that read WM_NAME show garbage for "無題 - Embrel"; its
// _NET_WM_NAME, read by most, is right.
#pragma once

#include <SDL.h>

namespace host {

// WM_NAME of `window` set anew from its title as ICCCM asks: compound text,
// or STRING where the title is Latin-1 alone. Nothing outside X11. Call
// after SDL sets the title: at each change, and where SDL made its X window
// anew.
void NameOnX11(SDL_Window* window);

}  // namespace host
