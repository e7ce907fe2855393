// What the process has told the user through message boxes, so that main
// can end with a failure status after a failure report.
#pragma once

namespace win32 {

// True once a box with the exclamation or the stop icon was shown: the
// program's failure reports use those, information boxes do not.
bool FailureReported();
void ResetFailureReported();  // tests

}  // namespace win32
