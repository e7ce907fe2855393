// The real host: SDL2 windows, keyboard and message boxes.
#pragma once

#include <memory>

#include "host/host.h"

namespace host {

std::unique_ptr<Host> MakeSdlHost(const Options& options);

}  // namespace host
