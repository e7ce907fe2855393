#include "monitor_list.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace embrel {

std::string MonitorListText(const std::vector<host::Monitor>& monitors) {
    std::string text;
    for (size_t i = 0; i < monitors.size(); ++i) {
        const host::Monitor& m = monitors[i];
        text += std::to_string(i + 1) + ": " + (m.name.empty() ? "monitor" : m.name) + ", " +
                std::to_string(m.bounds.w) + " x " + std::to_string(m.bounds.h) + " at " +
                std::to_string(m.bounds.x) + "," + std::to_string(m.bounds.y);
        if (m.refreshHz > 0) text += ", " + std::to_string(m.refreshHz) + " Hz";
        if (i == 0) text += " (primary)";
        text += "\n";
    }
    return text;
}

int ListMonitors(host::Host& host) {
    if (!host.HasDisplay()) {
        host.ExplainNoDisplay();
        return 1;
    }
    const std::vector<host::Monitor> monitors = host.Monitors();
    if (monitors.empty()) {
        std::fprintf(stderr, "embrel: no monitor can be found on this display\n");
        return 1;
    }
    std::fputs(MonitorListText(monitors).c_str(), stdout);
    // stdout may be buffered, so a full disk can show up only at the flush; without it the status
    // could be 0 for a lost list.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fprintf(stderr, "embrel: write error: %s\n", std::strerror(errno));
    return 1;
}

}  // namespace embrel
