#include "files/temp_files.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

namespace files {
namespace {

// Fixed storage, so the handler reads no memory that may be freed under it.
// Only the main thread fills it.
constexpr int kTempSlots = 8;
char g_tempPaths[kTempSlots][PATH_MAX];
std::atomic<bool> g_tempUsed[kTempSlots];

}  // namespace

int RememberTempFile(const char* path) {
    // Only the main thread writes here; the handler only reads.
    if (std::strlen(path) >= PATH_MAX) return -1;
    for (int i = 0; i < kTempSlots; ++i) {
        if (g_tempUsed[i].load(std::memory_order_relaxed)) continue;
        std::strcpy(g_tempPaths[i], path);
        g_tempUsed[i].store(true, std::memory_order_release);
        return i;
    }
    return -1;
}

void ForgetTempFile(int slot) {
    if (slot >= 0 && slot < kTempSlots) g_tempUsed[slot].store(false, std::memory_order_release);
}

void RemoveTempFiles() {
    for (int i = 0; i < kTempSlots; ++i) {
        if (g_tempUsed[i].load(std::memory_order_acquire)) unlink(g_tempPaths[i]);
    }
}

}  // namespace files
