#include "wayland_seat.h"

#include <wayland-client.h>

#include <cstdlib>
#include <cstring>

namespace host {
namespace {

void OnGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
    if (std::strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool*>(data) = true;
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kListener = {OnGlobal, OnGlobalRemove};

}  // namespace

std::string WaylandDisplayName() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    return name && *name ? name : "wayland-0";
}

WaylandSeat AskForWaylandSeat() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return WaylandSeat::kUnreachable;
    bool seat = false;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kListener, &seat);
    // The globals that exist now are all announced before the round trip
    // ends.
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answered) return WaylandSeat::kUnreachable;
    return seat ? WaylandSeat::kOffered : WaylandSeat::kNone;
}

}  // namespace host
