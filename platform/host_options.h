// The host options of the command line, taken off before the framework sees
// the rest. Linux conventions: long options, "--name value" or
// "--name=value", "--" ends them.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"

namespace embrel {

struct ParsedCommandLine {
    enum class Action { kRun, kHelp, kVersion, kUsageError };
    Action action = Action::kRun;
    host::Options options;
    std::vector<std::string> programArgs;  // for the framework's parser, in order
    std::string error;                     // with kUsageError
};

ParsedCommandLine ParseHostOptions(const std::vector<std::string>& args);

// The text of --help.
std::string UsageText();

}  // namespace embrel
