// SIGINT, SIGTERM and SIGHUP end the run the way Escape does, so the screen
// is given back and a recording is completed; a second one ends the process
// at once, after removing the temporary files being written
// (files/temp_files.h). SIGPIPE is ignored: a reader that goes away is a
// write error like any other.
#pragma once

namespace host {

// Installs the handlers (once per process; later calls do nothing).
void InstallQuitSignals();
// Whether a quit signal arrived since the start (or the last clear).
bool QuitSignalled();
// Forgets an earlier signal; for tests that raise one.
void ClearQuitSignal();

}  // namespace host
