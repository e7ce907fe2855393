// The emulated screen's memory as the host holds it at the moment of a call:
// rows of 8-bit palette values, `pitch` bytes apart. Borrowed for the call,
// never kept: the parts that read it (the scan-outs, the captures) are
// handed it, not the host.
#pragma once

#include <cstdint>

namespace host {

struct ScreenMemory {
    const uint8_t* bits = nullptr;  // null before the first mode
    int pitch = 0;
    int width = 0, height = 0;
};

}  // namespace host
