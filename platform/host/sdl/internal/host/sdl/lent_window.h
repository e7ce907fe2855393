// Screensaver mode: the screen is a window another program lent (--root,
// --window-id, XSCREENSAVER_WINDOW). SDL draws into it as a foreign window
// (SDL_CreateWindowFrom), which it never unmaps, reparents or destroys, and
// x11_lent_window.cpp asks the server for what SDL does not. Nothing else
// of the window is ours: not its size, which the picture follows, nor full
// screen, the pointer or the keys. Its owner destroying it is how such a
// run ends.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace host {

class X11LentWatch;

class LentWindow {
public:
    LentWindow();
    ~LentWindow();

    // Looks the window up on $DISPLAY and watches its end from then on:
    // called before SDL's video starts, so that the process's first request
    // to the server is this one, and from it on the window's going is its
    // owner's end of the run. Once; Open looks it up where this was not
    // called, and says what was wrong with it.
    void Find(unsigned long windowId);
    // SDL's window for the X window `windowId` names (0: the root window),
    // made at the first call; null, with a line on stderr, where it cannot
    // be had (no X11, no such window, one nothing can be drawn into), and
    // null without a line where it went after the first request about it
    // (Ended()).
    SDL_Window* Open(unsigned long windowId);
    SDL_Window* Window() const { return window_; }
    // The X window, once found (0 before).
    unsigned long Xid() const { return xid_; }
    // Whether its owner destroyed it after it was found: `now` asks the
    // server (a round trip), else only what has come is read.
    bool Ended(bool now);
    // While the server is held for SDL's connection (X11ServerHold), the
    // watch's connection must not ask it anything: Ended(true) reads only.
    void SetServerHeld(bool held) { serverHeld_ = held; }
    // The display it is on, as the line that says it is gone names it.
    std::string DisplayName() const;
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
    bool serverHeld_ = false;
    bool found_ = false;                   // Find ran
    bool opened_ = false;                  // Open ran
    std::string why_;                      // what Find found wrong
    int depth_ = 0;                        // the window's colour depth, from Find
    std::unique_ptr<X11LentWatch> watch_;  // from the first request on it
};

}  // namespace host
