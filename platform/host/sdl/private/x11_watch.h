// The X connection under SDL. Xlib's error handlers are process-global and
// its defaults end the process from inside the failing call (exit, whose
// static destructors then talk to the dead server), so the sdl host installs
// its own: a broken connection and a window destroyed by another client
// become the host's to end.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace host {

class X11WatchClient {
public:
    virtual ~X11WatchClient() = default;
    // The connection to `display` is gone. Called from inside Xlib; must
    // not return, since Xlib exits on return and its calls on a dead
    // connection can spin for ever.
    [[noreturn]] virtual void DisplayLost(const std::string& display) = 0;
    // One of `Windows()` no longer exists on the server: its DestroyNotify
    // came, or a request on it failed. Called from inside Xlib or SDL's
    // event pump: no X request may be made here.
    virtual void WindowDestroyed(SDL_Window* window, const std::string& display) = 0;
    // The windows whose loss the client wants to hear of.
    virtual std::vector<SDL_Window*> Windows() const = 0;
    // After the X error `error` (whose resource is `resource`): whether it
    // came of a lent window that is gone, its owner's end of the run; then
    // the error is not reported. Called from inside Xlib: no X request may
    // be made on SDL's connection here (a connection of the client's own
    // may be asked).
    virtual bool LentWindowEnded(bool noSuchWindow, unsigned long resource,
                                 const std::string& display) = 0;
};

// Installs the handlers when SDL's video runs on X11 (nothing otherwise).
// Call once SDL's video is up: SDL installs an error handler of its own
// when it starts.
void StartX11Watch(X11WatchClient* client);
// The client goes; errors are then only reported.
void StopX11Watch();

}  // namespace host
