// The real program (platform/main.cpp links in beside this file) with one
// DirectDraw call made to fail: EMBREL_FAULT names the method and which of
// its calls fails ("IDirectDraw::CreateSurface 2"). At the very end of the
// process it checks that the screen was given back and that no DirectDraw
// object outlived the run; a fault there ends it with status 3.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "ddraw/faults.h"
#include "ddraw/software.h"
#include "host/headless_host.h"

namespace {

void CheckAtExit() {
    auto* headless = dynamic_cast<host::HeadlessHost*>(&host::Current());
    const bool taken = headless && headless->ScreenAcquired();
    const int live = ddraw::LiveObjects();
    if (!taken && live == 0) return;
    std::fprintf(stderr, "probe: at exit the screen is %s and %d DirectDraw objects live\n",
                 taken ? "still taken" : "given back", live);
    std::fflush(stderr);
    _exit(3);
}

// Before any other static initialiser, so the check runs after every
// static destructor (theDisplay gives the screen back from its own).
[[gnu::constructor(101)]] void SetUp() {
    std::atexit(CheckAtExit);
    const char* fault = std::getenv("EMBREL_FAULT");
    if (!fault || !*fault) return;
    const std::string asked = fault;
    const size_t space = asked.find(' ');
    const std::string method = asked.substr(0, space);
    const long nth = space == std::string::npos ? 1 : std::atol(asked.c_str() + space + 1);
    ddraw::SetFault([method, nth, calls = 0L](std::string_view name) mutable -> HRESULT {
        if (name != method || ++calls != nth) return DD_OK;
        return E_FAIL;
    });
}

}  // namespace
