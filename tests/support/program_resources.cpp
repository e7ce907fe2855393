// Test programs carry the program's resources, as the executable does, and
// attach them as the module's before anything else runs.
#include "win32/res_reader.h"

extern "C" const unsigned char embrel_res_begin[];
extern "C" const unsigned char embrel_res_end[];

namespace {

struct AttachProgramResources {
    AttachProgramResources() {
        win32::res::AttachModuleResources(
            {embrel_res_begin, static_cast<size_t>(embrel_res_end - embrel_res_begin)});
    }
};
[[gnu::init_priority(101)]] AttachProgramResources g_attach;

}  // namespace
