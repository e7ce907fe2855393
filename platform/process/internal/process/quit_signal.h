// SIGINT, SIGTERM and SIGHUP end the run the way Escape does, so the screen
// is given back and a recording is completed; a second one ends the process
// at once, after removing the temporary files being written
// (temp_files.h). SIGPIPE is ignored: a reader that goes away is a write
// error like any other.
//
// Every wait of a run ends at the first signal: a wait sleeps through
// WaitUnlessQuit (the frame limiter, a FIFO's open tried again until it
// has a reader, the retries of a lock), and a process the run waits on (a
// message box SDL shows from a child of its own) is forked inside a
// TiedForks scope, so that the signal kills it. A call that SA_RESTART
// restarts (a blocking open, flock or waitpid) never returns for one. A run
// that has still not ended 10 seconds after the first signal (held in a
// write to a reader that stopped reading, say) is ended as by a second.
// The executable, once its clean-up is done, ends by the first one
// (EndByQuitSignal), so that whatever started it sees what ended it.
#pragma once

#include <cstdint>

namespace process {

// Installs the handlers (once per process; later calls do nothing).
void InstallQuitSignals();
// Whether a quit signal arrived since the start (or the last clear).
bool QuitSignalled();
// Forgets an earlier signal; for tests that raise one.
void ClearQuitSignal();

// Ends the process by the first quit signal, as that signal would have
// ended it without the handler (stdio flushed, the sanitizers' leak check
// made first); returns when none arrived. The very last thing of an exit.
void EndByQuitSignal();

// Sleeps `ns` nanoseconds, or less when a quit signal arrives; at once when
// one already has. True when the wait ended for a signal.
bool WaitUnlessQuit(int64_t ns);

// While one lives, a process this one forks (SDL's message box, and what it
// runs) is tied to the run: it takes the default action of the quit signals,
// dies with this process (even one killed outright), and the first quit
// signal kills it, so that whatever waits for it (SDL's waitpid) returns.
// Main thread only; not nested.
class TiedForks {
public:
    TiedForks();
    ~TiedForks();
    TiedForks(const TiedForks&) = delete;
    TiedForks& operator=(const TiedForks&) = delete;
    // The last process forked in the scope, while it has not been reaped;
    // 0 before the fork.
    static int Child();
};

}  // namespace process
