// The Wayland display SDL's driver would use: its name, and what that
// driver takes for granted of a compositor, a seat.
// SDL 2.26 sets up its pointer on the first seat's and crashes in its
// start-up where the compositor offers none (a headless one), so the host
// asks the compositor itself first, in one round trip of its registry.
#pragma once

#include <string>

namespace host {

// The display WAYLAND_DISPLAY names, else libwayland's default.
std::string WaylandDisplayName();

enum class WaylandSeat {
    kOffered,
    kNone,         // the compositor answered, and offers no wl_seat
    kUnreachable,  // no compositor answered: SDL says why when it fails too
};

// On the Wayland display WAYLAND_DISPLAY names (libwayland's own rule).
WaylandSeat AskForWaylandSeat();

}  // namespace host
