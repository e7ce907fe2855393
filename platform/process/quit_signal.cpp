#include "process/quit_signal.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <new>

#ifndef __EMSCRIPTEN__
#include <pthread.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#endif

#include "process/temp_files.h"

// The sanitizer builds' leak check (GCC says so by a macro, clang by
// __has_feature).
#if defined(__SANITIZE_ADDRESS__)
#define EMBREL_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EMBREL_LEAK_CHECK 1
#endif
#endif
#ifdef EMBREL_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace process {
namespace {

// The first quit signal of the run; 0 before one.
volatile std::sig_atomic_t g_quitSignal = 0;
bool g_installed = false;
// Written a byte at the first signal and never read: readable from then on,
// so that a wait polling it ends whichever thread took the signal.
int g_pipe[2] = {-1, -1};

// What a forked child and the handler both see: a page shared across the
// fork. The child stores its pid, then looks for a signal; the handler
// stores the signal, then looks for a pid: one of them sees the other.
struct Shared {
    std::atomic<int> quit;
    std::atomic<int> child;
};
static_assert(std::atomic<int>::is_always_lock_free);
Shared* g_shared = nullptr;
volatile std::sig_atomic_t g_tying = 0;
int g_tyingParent = 0;

int64_t Now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void KillTiedChild() {
    if (!g_tying || !g_shared) return;
    const int child = g_shared->child.load();
    if (child > 0) kill(child, SIGKILL);
}

// Ends the process as `signo` would have without our handler, leaving no
// temporary file and no tied child behind.
void EndNow(int signo) {
    RemoveTempFiles();
    KillTiedChild();
    std::signal(signo, SIG_DFL);
    std::raise(signo);
}

#ifndef __EMSCRIPTEN__
// A run asked to end that has not ended this long after it is held in a
// wait that nothing ends (a write to a reader that stopped reading, which
// the restart hides): it ends then as at a second signal.
constexpr unsigned kGraceSeconds = 10;

extern "C" void OnGraceOver(int) {
    static const char line[] =
        "embrel: the run did not end within 10 seconds of the signal; it ends now\n";
    const ssize_t ignored = write(STDERR_FILENO, line, sizeof line - 1);
    (void)ignored;
    EndNow(g_quitSignal);
}
#endif

// When the first signal came. timeout(1) sends its signal to the program
// and then to its whole process group, so one request can arrive twice at
// once: the same signal again within this is that same request.
std::atomic<int64_t> g_firstSignalAt{0};
constexpr int64_t kSameRequestNs = 50'000'000;
static_assert(std::atomic<int64_t>::is_always_lock_free);

extern "C" void OnQuitSignal(int signo) {
    const int saved = errno;
    if (g_quitSignal) {
        if (signo == g_quitSignal && Now() - g_firstSignalAt.load() < kSameRequestNs) {
            errno = saved;
            return;
        }
        // The run did not end on the first request: this one ends it.
        static const char line[] =
            "embrel: a second signal: the run ends now, and what it was writing is removed\n";
        const ssize_t ignored = write(STDERR_FILENO, line, sizeof line - 1);
        (void)ignored;
        EndNow(signo);
        errno = saved;
        return;
    }
    g_firstSignalAt.store(Now());
    g_quitSignal = signo;
#ifndef __EMSCRIPTEN__
    alarm(kGraceSeconds);
#endif
    if (g_shared) g_shared->quit.store(1);
    if (g_pipe[1] >= 0) {
        const char byte = 1;
        const ssize_t ignored = write(g_pipe[1], &byte, 1);
        (void)ignored;
    }
    KillTiedChild();
    errno = saved;
}

#ifndef __EMSCRIPTEN__
// In the child of a fork inside a TiedForks scope (async-signal-safe calls
// only: the parent may have other threads).
extern "C" void OnForkChild() {
    if (!g_tying) return;
    g_tying = 0;  // what it forks in turn is its own business
    struct sigaction plain = {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(SIGINT, &plain, nullptr);
    sigaction(SIGTERM, &plain, nullptr);
    sigaction(SIGHUP, &plain, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != g_tyingParent) _exit(1);  // the parent died before the prctl
    g_shared->child.store(getpid());
    if (g_shared->quit.load()) _exit(1);
}
#endif

}  // namespace

void InstallQuitSignals() {
    if (g_installed) return;
    g_installed = true;
#ifndef __EMSCRIPTEN__
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
    void* page =
        mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page != MAP_FAILED) g_shared = new (page) Shared{};
    pthread_atfork(nullptr, nullptr, OnForkChild);
#endif
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Restart interrupted calls, writes of a recording among them: the frame
    // loop notices the flag at its next key query, and the waits that must
    // end at once sleep in WaitUnlessQuit, which no restart hides.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
#ifndef __EMSCRIPTEN__
    struct sigaction grace = {};
    grace.sa_handler = OnGraceOver;
    sigemptyset(&grace.sa_mask);
    sigaction(SIGALRM, &grace, nullptr);
#endif
}

bool QuitSignalled() {
    return g_quitSignal != 0;
}

void EndByQuitSignal() {
    const int signo = g_quitSignal;
    if (signo == 0) return;
    // Nothing runs after the raise: not stdio's flush at exit, nor the
    // leak check the sanitizers make there.
    std::fflush(nullptr);
#ifdef EMBREL_LEAK_CHECK
    __lsan_do_leak_check();
#endif
    std::signal(signo, SIG_DFL);
    std::raise(signo);
}

void ClearQuitSignal() {
#ifndef __EMSCRIPTEN__
    alarm(0);
#endif
    g_quitSignal = 0;
    if (g_shared) g_shared->quit.store(0);
    char bytes[16];
    if (g_pipe[0] >= 0) {
        while (read(g_pipe[0], bytes, sizeof bytes) > 0) {
        }
    }
}

bool WaitUnlessQuit(int64_t ns) {
    const int64_t end = Now() + (ns > 0 ? ns : 0);
    for (;;) {
        if (QuitSignalled()) return true;
        const int64_t left = end - Now();
        if (left <= 0) return false;
        timespec ts{static_cast<time_t>(left / 1'000'000'000),
                    static_cast<long>(left % 1'000'000'000)};
#ifdef __EMSCRIPTEN__
        nanosleep(&ts, nullptr);
#else
        // No restart after a handler: a signal ends the wait, whichever of
        // the process's threads took it, since the pipe then reads.
        pollfd quit{g_pipe[0], POLLIN, 0};
        ppoll(g_pipe[0] >= 0 ? &quit : nullptr, g_pipe[0] >= 0 ? 1 : 0, &ts, nullptr);
#endif
    }
}

TiedForks::TiedForks() {
    if (!g_shared) return;
    g_shared->child.store(0);
    g_tyingParent = static_cast<int>(getpid());
    g_tying = 1;
}

TiedForks::~TiedForks() {
    g_tying = 0;
    if (g_shared) g_shared->child.store(0);
}

int TiedForks::Child() {
    return g_shared && g_tying ? g_shared->child.load() : 0;
}

}  // namespace process
