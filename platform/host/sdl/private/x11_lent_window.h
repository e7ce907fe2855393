// The Xlib side of drawing into a window another program lent (screensaver
// mode): SDL draws into it as a foreign window; these ask the server for
// what SDL does not.
#pragma once

#include <SDL.h>
#include <X11/Xlib.h>

#include <string>

namespace host {

// The lent window as the host watches it: a connection of its own to
// $DISPLAY, on which the window's end is selected with the first request
// about it, so that its owner destroying it is known from then on,
// whatever SDL or the GL driver were doing on theirs (a request of theirs
// on the missing window fails, and which error says so depends on who
// asked).
class X11LentWatch {
public:
    X11LentWatch() = default;
    X11LentWatch(const X11LentWatch&) = delete;
    X11LentWatch& operator=(const X11LentWatch&) = delete;
    ~X11LentWatch();

    // The window `windowId` names (0: the root window), once it is known to
    // exist and to be drawable in true colour (15 bits or more, its depth in
    // `depth`), its end watched from then on; 0, with `why` set, when it is
    // not (a wrong id costs SDL's connection nothing).
    unsigned long Start(unsigned long windowId, std::string* why, int* depth);
    // Whether its end has come, from what the connection has read: no wait.
    bool Ended();
    // The same after a round trip, so everything the server did before
    // this call is known. Safe inside Xlib's error handler of another
    // connection.
    bool EndedNow();
    const std::string& DisplayName() const { return displayName_; }

private:
    bool TakeEnd();

    Display* display_ = nullptr;
    unsigned long xid_ = 0;
    bool ended_ = false;
    std::string displayName_;
};

// Holds the X server for SDL's connection of `window` while SDL makes its
// renderer for it: SDL 2.26 reads the window's attributes there without
// looking at the answer (X11_GL_CreateContext), and a window gone at that
// moment crashes it. The window's owner waits for that moment as any
// client waits out a grab. No other connection of this process may ask
// the server anything while it is held.
class X11ServerHold {
public:
    X11ServerHold() = default;
    X11ServerHold(const X11ServerHold&) = delete;
    X11ServerHold& operator=(const X11ServerHold&) = delete;
    ~X11ServerHold();
    // False where the window is gone already (then nothing is held).
    bool Hold(SDL_Window* window);

private:
    Display* display_ = nullptr;
};

// Has the server tell SDL's connection of the window's new sizes, its
// exposures and its end: SDL asks for none of them on a window it did not
// make. What else this client selected on it stays selected.
bool FollowLentWindow(SDL_Window* window);

// Paints the window with its own background again, as its owner had it.
void ClearLentWindow(SDL_Window* window);

}  // namespace host
