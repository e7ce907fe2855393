// The one place a backend is picked: headless only when asked for.
#include "host/headless/headless_host.h"
#include "host/host.h"
#include "host/sdl/sdl_host.h"

namespace host {

std::unique_ptr<Host> Create(const Options& options) {
    if (options.headless) return std::make_unique<HeadlessHost>(options);
    return MakeSdlHost(options);
}

}  // namespace host
