// The one Host of the process. theDisplay gives the screen back from its
// destructor at exit, after main, and must still find the host there; so
// the host is deleted by an exit handler registered before any of the
// program's static objects is initialised, which makes it run after all of
// their destructors. (A finaliser section would do on ELF, but not on every
// target: WebAssembly has none.) A run that a quit signal ended ends by it
// there, after the host, when the process asked for that.
#include <cstdlib>

#include "process/quit_signal.h"
#include "host/headless_host.h"
#include "host/host.h"

namespace host {
namespace {

Host* g_current = nullptr;
bool g_endBySignal = false;

void DestroyCurrentHost() {
    delete g_current;
    g_current = nullptr;
    if (g_endBySignal) process::EndByQuitSignal();
}

struct RegisterHostEnd {
    RegisterHostEnd() { std::atexit(DestroyCurrentHost); }
};
// Priority 101, the first one that is not the runtime's own: before every
// static object initialised in the default order.
[[gnu::init_priority(101)]] RegisterHostEnd g_registerHostEnd;

}  // namespace

Host& Current() {
    if (!g_current) g_current = new HeadlessHost(Options{});
    return *g_current;
}

void Install(std::unique_ptr<Host> host) {
    delete g_current;
    g_current = host.release();
}

void EndBySignalAtExit() {
    g_endBySignal = true;
}

}  // namespace host
