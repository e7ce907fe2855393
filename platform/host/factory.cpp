// The one place a backend is picked, from the table of the hosts this build
// has: the screen host by default, headless only when asked for, and never
// one in place of the other.
#include <cstdio>

#include "host/host_table.h"

namespace host {

std::unique_ptr<Host> Create(const Options& options, std::string* why) {
    const auto rows = CompiledHosts();
    if (options.headless) {
        for (const HostEntry* row : rows) {
            if (!row->screen) return row->create(options);
        }
        *why = "this build has no headless host";
        return nullptr;
    }
    const HostEntry* first = nullptr;
    for (const HostEntry* row : rows) {
        if (!row->screen) continue;
        if (first == nullptr) first = row;
        if (row->available()) {
            if (row != first) {
                std::fprintf(stderr,
                             "embrel: the %s host cannot run here; the %s host takes the screen\n",
                             first->name, row->name);
            }
            return row->create(options);
        }
    }
    if (first == nullptr) {
        *why = "this build has no screen host; run it with --headless";
        return nullptr;
    }
    // No screen to be had: the screen host still runs, and says why when
    // the program asks for the display.
    return first->create(options);
}

}  // namespace host
