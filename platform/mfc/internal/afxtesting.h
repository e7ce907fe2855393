// Fault seams for the tests of code built on the framework: results the
// framework never gives by itself, so that a caller's handling of them can
// be exercised. Nothing in the program calls these.
#pragma once

#include <optional>

#include "afxwin.h"

namespace afx::testing {

// While set, CDocument::OnNewDocument does its work and then answers this
// value (any BOOL, not only TRUE and FALSE).
void SetNewDocumentResult(std::optional<BOOL> result);

}  // namespace afx::testing
