// The browser build's one factory until it has a screen host of its own:
// the headless host when asked for; otherwise no screen, so DirectDraw
// creation fails and says so, as on a desktop without a display.
#include <cstdio>

#include "host/headless/headless_host.h"
#include "host/host.h"

namespace host {

std::unique_ptr<Host> Create(const Options& options) {
    auto host = std::make_unique<HeadlessHost>(options);
    if (!options.headless) {
        std::fputs("embrel: this build has no screen; run it with --headless\n", stderr);
        host->SetHasDisplay(false);
    }
    return host;
}

}  // namespace host
