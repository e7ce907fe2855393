// SIGINT and SIGTERM end the run the way Escape does, so the screen is
// given back; a second signal ends the process at once.
#pragma once

namespace host {

// Installs the handlers (once per process; later calls do nothing).
void InstallQuitSignals();
// Whether SIGINT or SIGTERM arrived since the start (or the last clear).
bool QuitSignalled();
// Forgets an earlier signal; for tests that raise one.
void ClearQuitSignal();

}  // namespace host
