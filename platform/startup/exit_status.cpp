#include "exit_status.h"

#include "afxrun.h"
#include "host/host.h"

namespace embrel {

int RunExitStatus(host::Host& host) {
    // A recording that cannot be finished is a failure too, so it is
    // finished before the answer.
    host.Finish();
    return afx::FailureReported() || host.Failed() ? 1 : 0;
}

}  // namespace embrel
