// The hosts this build has, in the order the factory tries them: a row
// each, under its name in the preset's EMBREL_HOSTS (EMBREL_HOST_SDL ...).
// A build has one screen host at most, and always the headless one.
#include "host/host_table.h"

namespace host {
namespace {

const HostEntry* const kHosts[] = {
#if EMBREL_HOST_SDL
    &kSdlHost,
#endif
#if EMBREL_HOST_WEB
    &kWebHost,
#endif
#if EMBREL_HOST_HEADLESS
    &kHeadlessHost,
#endif
};

}  // namespace

std::span<const HostEntry* const> CompiledHosts() {
    return kHosts;
}

}  // namespace host
