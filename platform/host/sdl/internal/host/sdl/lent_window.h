// Screensaver mode: the screen is a window another program lent (--root,
// --window-id, XSCREENSAVER_WINDOW). SDL draws into it as a foreign window
// (SDL_CreateWindowFrom), which it never unmaps, reparents or destroys, and
// x11_lent_window.cpp asks the server for what SDL does not. Nothing else
// of the window is ours: not its size, which the picture follows, nor full
// screen, the pointer or the keys. Its owner destroying it is how such a
// run ends.
#pragma once

#include <SDL.h>

#include <string>

namespace host {

class LentWindow {
public:
    // SDL's window for the X window `windowId` names (0: the root window),
    // made at the first call; null, with a line on stderr, where it cannot
    // be had (no X11, no such window, one nothing can be drawn into).
    SDL_Window* Open(unsigned long windowId);
    SDL_Window* Window() const { return window_; }
    // The screen is given back: the window shows its own background again.
    void Clear();
    // Its owner destroyed it: forgotten without a call on it, and said in
    // one line unless the run was ending anyway (`quitting`).
    void Gone(const std::string& display, bool quitting);
    // Drops SDL's record of it; the window itself stays its owner's.
    void Close();

private:
    SDL_Window* window_ = nullptr;
    unsigned long xid_ = 0;
};

}  // namespace host
