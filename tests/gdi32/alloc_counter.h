// Counts every allocation made through operator new in the process.
#pragma once

namespace gdi_test {
long AllocationCount();
}
