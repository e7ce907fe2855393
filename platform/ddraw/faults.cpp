#include "ddraw/faults.h"

#include <utility>

namespace ddraw {
namespace {

// Never destroyed: the program's last DirectDraw calls run from static
// destructors, which may come after this file's would.
Fault& CurrentFault() {
    static Fault* fault = new Fault();
    return *fault;
}

}  // namespace

void SetFault(Fault fault) {
    CurrentFault() = std::move(fault);
}

void ClearFaults() {
    CurrentFault() = nullptr;
}

HRESULT CheckFault(std::string_view method) {
    const Fault& fault = CurrentFault();
    return fault ? fault(method) : DD_OK;
}

}  // namespace ddraw
