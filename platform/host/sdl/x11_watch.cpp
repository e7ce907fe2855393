#include "x11_watch.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

namespace host {
namespace {

X11WatchClient* g_client = nullptr;
// The process that installed the handlers. A message box's process, forked
// by SDL, inherits them with its own connection: there they must not reach
// the host, whose copy would finish the run's recording a second time.
pid_t g_watcher = 0;
// Windows already reported gone.
std::set<unsigned long>* g_gone = nullptr;
int g_otherErrors = 0;
constexpr int kMaxOtherErrors = 5;  // output stays bounded whatever the server says

std::string NameOf(Display* display) {
    const char* name = display ? DisplayString(display) : nullptr;
    if (name && *name) return name;
    const char* env = std::getenv("DISPLAY");
    return env ? env : "";
}

unsigned long XidOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

extern "C" int OnIoError(Display* display) {
    if (getpid() != g_watcher) _exit(1);  // a box's process: it only ends
    if (g_client) g_client->DisplayLost(NameOf(display));
    // No host to end the run: end it here, without the exit handlers that
    // would call into the dead connection.
    std::fprintf(stderr, "embrel: the connection to the display %s was lost\n",
                 NameOf(display).c_str());
    std::fflush(nullptr);
    _Exit(1);
}

extern "C" int OnError(Display* display, XErrorEvent* error) {
    if (getpid() != g_watcher) return 0;
    const bool noSuchWindow = error->error_code == BadWindow || error->error_code == BadDrawable;
    // Once a window is gone, requests still queued about it (and about its
    // children and the coordinates of events SDL had not read yet) fail too.
    if (noSuchWindow && g_gone && !g_gone->empty()) return 0;
    if (noSuchWindow && g_client) {
        for (SDL_Window* window : g_client->Windows()) {
            if (XidOf(window) != error->resourceid) continue;
            g_gone->insert(error->resourceid);
            g_client->WindowDestroyed(window, NameOf(display));
            return 0;
        }
    }
    // Anything else is reported and the run goes on: a failed request is
    // no reason to take the screen down.
    if (g_otherErrors++ < kMaxOtherErrors) {
        char text[256] = "";
        XGetErrorText(display, error->error_code, text, sizeof text);
        std::fprintf(stderr, "embrel: Xlib: %s (request %d.%d, resource 0x%lx)\n", text,
                     error->request_code, error->minor_code, error->resourceid);
        if (g_otherErrors == kMaxOtherErrors)
            std::fprintf(stderr, "embrel: Xlib: further X errors are not shown\n");
    }
    return 0;
}

// The window's own DestroyNotify: a managed window that the window
// manager unmapped first is no longer drawn to, so no failing request
// would ever tell.
int OnSdlEvent(void*, SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT || !g_client) return 1;
    const SDL_SysWMmsg* msg = event->syswm.msg;
    if (!msg || msg->subsystem != SDL_SYSWM_X11) return 1;
    const XEvent& xevent = msg->msg.x11.event;
    if (xevent.type != DestroyNotify) return 1;
    const unsigned long xid = xevent.xdestroywindow.window;
    if (g_gone->count(xid)) return 1;
    for (SDL_Window* window : g_client->Windows()) {
        if (XidOf(window) != xid) continue;
        g_gone->insert(xid);
        g_client->WindowDestroyed(window, NameOf(xevent.xany.display));
        break;
    }
    return 1;
}

bool g_watchingEvents = false;

}  // namespace

void StartX11Watch(X11WatchClient* client) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    g_client = client;
    g_watcher = getpid();
    if (!g_gone) g_gone = new std::set<unsigned long>;  // kept to the end: Xlib may call late
    // Every time: SDL puts back the handler it found when its video stops.
    XSetIOErrorHandler(OnIoError);
    XSetErrorHandler(OnError);
    if (!g_watchingEvents) {
        g_watchingEvents = true;
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        SDL_AddEventWatch(OnSdlEvent, nullptr);
    }
}

void StopX11Watch() {
    g_client = nullptr;
    if (g_watchingEvents) {
        g_watchingEvents = false;
        SDL_DelEventWatch(OnSdlEvent, nullptr);
    }
}

}  // namespace host
