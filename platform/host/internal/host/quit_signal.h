// SIGINT, SIGTERM and SIGHUP end the run the way Escape does, so the screen
// is given back and a recording is completed; a second one ends the process
// at once, after removing the temporary files being written. SIGPIPE is
// ignored: a reader that goes away is a write error like any other.
#pragma once

namespace host {

// Installs the handlers (once per process; later calls do nothing).
void InstallQuitSignals();
// Whether a quit signal arrived since the start (or the last clear).
bool QuitSignalled();
// Forgets an earlier signal; for tests that raise one.
void ClearQuitSignal();

// A temporary file being written, removed if a second signal ends the
// process before it is renamed or removed itself. Returns a slot for
// ForgetTempFile, or -1 when every slot is taken (the file is then only
// left behind on such an end).
int RememberTempFile(const char* path);
void ForgetTempFile(int slot);

}  // namespace host
