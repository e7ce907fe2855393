// --monitor list: the monitors a screen can be shown on, numbered as
// --monitor N takes them, on stdout.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"

namespace embrel {

// One line a monitor: "1: DP-1, 1920 x 1080 at 0,0, 60 Hz (primary)".
std::string MonitorListText(const std::vector<host::Monitor>& monitors);

// Prints the host's monitors; the exit status: 0, or 1 (said why) where
// there is no display or the list cannot be written.
int ListMonitors(host::Host& host);

}  // namespace embrel
