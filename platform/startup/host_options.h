// The host options of the command line, taken off before the framework sees
// the rest. Linux conventions: long options, "--name value" or
// "--name=value", "--" ends them. One table (host_options.cpp) names them
// all; parsing and --help both read it, so an option is one row. A
// single-dash row (xscreensaver's "-root") matches exactly that word; any
// other single-dash word is the framework's.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"

namespace embrel {

struct ParsedCommandLine {
    enum class Action { kRun, kHelp, kVersion, kCheckDisplay, kListMonitors, kUsageError };
    Action action = Action::kRun;
    host::Options options;
    std::vector<std::string> programArgs;  // for the framework's parser, in order
    std::string error;                     // with kUsageError
};

// One host option.
struct HostOption {
    const char* name;   // as typed: "--frames"
    const char* value;  // what its value is called in --help ("N"), or null: it takes none
    const char* help;   // for --help; '\n' starts another line of it
    // Takes the option (and its value) into `parsed`; "" when accepted, else
    // what is wrong, for the usage message.
    std::string (*apply)(const std::string& value, ParsedCommandLine* parsed);
};
const std::vector<HostOption>& HostOptions();

ParsedCommandLine ParseHostOptions(const std::vector<std::string>& args);

// XSCREENSAVER_WINDOW, how xscreensaver hands a hack its window: `value` (the
// variable's, null when unset) counts as --window-id, unless the command line
// chose the screen itself (--window-id, --windowed, --headless). A window id,
// from either, wins over --root. A value that is no window id is a usage
// error.
void TakeScreensaverWindow(const char* value, ParsedCommandLine* parsed);

// The text of --help.
std::string UsageText();

}  // namespace embrel
