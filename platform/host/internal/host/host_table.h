// The hosts a build has, one row each, in the order the factory tries them.
// Each backend's library defines its row; the table (hosts.cpp) lists the
// rows of its preset (EMBREL_HOSTS), and Create (factory.cpp) reads nothing
// else. A new host is one library and one row.
#pragma once

#include <memory>
#include <span>

#include "host/host.h"

namespace host {

struct HostEntry {
    const char* name;  // "sdl", "headless", "web"
    // A screen host is what a run gets by default; headless is had only by
    // asking for it (--headless).
    bool screen;
    std::unique_ptr<Host> (*create)(const Options& options);
};

// Each backend's row, defined by its library.
extern const HostEntry kSdlHost;
extern const HostEntry kWebHost;
extern const HostEntry kHeadlessHost;

// The rows of this build, from the table.
std::span<const HostEntry* const> CompiledHosts();

}  // namespace host
