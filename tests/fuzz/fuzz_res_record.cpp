// One record's data, for each record parser: the first byte picks the
// resource type (by its index in fuzz::kTypes), the rest is the record.
#include <cstddef>
#include <cstdint>
#include <span>

#include "res_parsers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint16_t type = fuzz::kTypes[data[0] % fuzz::kTypes.size()];
    fuzz::ParseAs(type, std::span<const uint8_t>(data + 1, size - 1));
    return 0;
}
