#include "host/quit_signal.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <climits>
#include <cstring>

namespace host {
namespace {

volatile std::sig_atomic_t g_quitSignalled = 0;
bool g_installed = false;

// Fixed storage, so the handler reads no memory that may be freed under it.
// Only the main thread fills it.
constexpr int kTempSlots = 8;
char g_tempPaths[kTempSlots][PATH_MAX];
std::atomic<bool> g_tempUsed[kTempSlots];

void RemoveTempFiles() {
    for (int i = 0; i < kTempSlots; ++i) {
        if (g_tempUsed[i].load(std::memory_order_acquire)) unlink(g_tempPaths[i]);
    }
}

extern "C" void OnQuitSignal(int signo) {
    if (g_quitSignalled) {
        // The run did not end on the first request: this one ends it.
        RemoveTempFiles();
        std::signal(signo, SIG_DFL);
        std::raise(signo);
        return;
    }
    g_quitSignalled = 1;
}

}  // namespace

void InstallQuitSignals() {
    if (g_installed) return;
    g_installed = true;
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Restart interrupted calls, writes of a recording among them: the frame
    // loop notices the flag at its next key query.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

bool QuitSignalled() {
    return g_quitSignalled != 0;
}

void ClearQuitSignal() {
    g_quitSignalled = 0;
}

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

}  // namespace host
