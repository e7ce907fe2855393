#include "sdl_log.h"

#include <SDL.h>
#include <wayland-client-core.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace host {
namespace {

void OnSdlLog(void*, int, SDL_LogPriority, const char* message) {
    std::fprintf(stderr, "embrel: SDL: %s\n", message);
}

// libwayland's own lines ("error: XDG_RUNTIME_DIR is invalid ...") come
// while SDL probes for a Wayland display; they end in a newline already.
extern "C" void OnWaylandLog(const char* format, va_list args) {
    char text[1024];
    std::vsnprintf(text, sizeof text, format, args);
    std::string line = text;
    if (line.rfind("error: ", 0) == 0) line.erase(0, 7);
    while (!line.empty() && line.back() == '\n') line.pop_back();
    std::fprintf(stderr, "embrel: SDL: Wayland: %s\n", line.c_str());
}

}  // namespace

void RouteSdlMessages() {
    SDL_LogSetOutputFunction(OnSdlLog, nullptr);
    wl_log_set_handler_client(OnWaylandLog);
}

}  // namespace host
