// The process's exit status, worked out in one place for main:
//   0  the program ended on Escape (or --frames, or a quit request)
//   1  a failure was reported (a failure box), a shell command failed, the
//      framework found no application object, or the host could not write
//      an output (a recording)
//   2  the host options were wrong (main answers that before the run)
// A run that a quit signal ended dies by that signal instead, whatever
// this says, once its exit is done (host::EndBySignalAtExit).
#pragma once

namespace host {
class Host;
}

namespace embrel {

inline constexpr int kExitUsage = 2;

// After the run: finishes the host's outputs, then says how the run went.
int RunExitStatus(host::Host& host);

}  // namespace embrel
