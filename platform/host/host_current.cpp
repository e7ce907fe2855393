// The one Host of the process. It is never destroyed by the static
// destructors: theDisplay gives the screen back from its destructor at
// exit, after main, and must still find the host there. The host goes at
// the very end of the process instead.
#include "host/headless/headless_host.h"
#include "host/host.h"

namespace host {
namespace {

Host* g_current = nullptr;

// Runs from the executable's finalisers, after every exit handler and
// static destructor.
[[gnu::destructor]] void DestroyCurrentHost() {
    delete g_current;
    g_current = nullptr;
}

}  // namespace

Host& Current() {
    if (!g_current) g_current = new HeadlessHost(Options{});
    return *g_current;
}

void Install(std::unique_ptr<Host> host) {
    delete g_current;
    g_current = host.release();
}

}  // namespace host
