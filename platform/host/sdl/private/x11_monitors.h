// Why SDL's X11 driver may not start on a server that is there: SDL makes
// its displays of the RandR outputs that are switched on, and with none
// (every output off: xrandr --output NAME --off) it fails to start, as if
// the server could not be reached.
#pragma once

namespace host {

// Whether the X display `name` answers and has RandR outputs, none of them
// switched on. False where it cannot be asked (no server, no RandR).
bool NoMonitorOnX11(const char* name);

}  // namespace host
