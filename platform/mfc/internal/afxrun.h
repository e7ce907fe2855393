// How the framework's run went, for the platform's start-up to turn into an
// exit status (platform/startup/exit_status.h) and for tests. Not part of
// the framework's surface: no program calls these.
#pragma once

#include "afxwin.h"

namespace afx {

// Whether a shell command failed in this run (ProcessShellCommand returned
// FALSE for a failure, not for a command that only runs and ends).
bool ShellCommandFailed();
// AfxWinMain found no application object to run.
bool StartFailed();
// A failure was reported (a failure box, see MessageBoxA), a shell command
// failed or the start did: the run must not end as a success.
bool FailureReported();
void ResetRunStatus();  // tests

}  // namespace afx
