// Whole .res blobs: the walk over the records, then every parser that the
// platform would run on a record of that type, on each record found.
#include <cstddef>
#include <cstdint>
#include <span>

#include "res_parsers.h"
#include "win32/res_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> blob(data, size);
    for (const win32::res::Entry& e : win32::res::ParseResFile(blob)) {
        if (e.type.isOrdinal) fuzz::ParseAs(e.type.ordinal, e.data);
    }
    return 0;
}
