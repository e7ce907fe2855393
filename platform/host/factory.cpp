// The one place a backend is picked, from the table of the hosts this build
// has: the screen host by default, headless only when asked for, and never
// one in place of the other.
#include "host/host_table.h"

namespace host {

std::unique_ptr<Host> Create(const Options& options, std::string* why) {
    // A build has the headless host and one screen host at most. The screen
    // host runs where no display can be had too, and says why when the
    // program asks for the display.
    for (const HostEntry* row : CompiledHosts()) {
        if (row->screen != options.headless) return row->create(options);
    }
    *why = options.headless ? "this build has no headless host"
                            : "this build has no screen host; run it with --headless";
    return nullptr;
}

}  // namespace host
