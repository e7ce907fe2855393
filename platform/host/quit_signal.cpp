#include "host/quit_signal.h"

#include <csignal>

#include "files/temp_files.h"

namespace host {
namespace {

volatile std::sig_atomic_t g_quitSignalled = 0;
bool g_installed = false;

extern "C" void OnQuitSignal(int signo) {
    if (g_quitSignalled) {
        // The run did not end on the first request: this one ends it.
        files::RemoveTempFiles();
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

}  // namespace host
