// The end of a process whose run a quit signal ended: one that asked for
// it (the executable) dies by that signal at the very end of its exit, once
// the host is deleted and stdio flushed; any other (a test like this one)
// exits with its own status. Each case is a child process that ends
// through std::exit, as a return from main does.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "process/quit_signal.h"
#include "host/headless_host.h"
#include "support/temp_dir.h"

#if defined(__SANITIZE_ADDRESS__)
#define LEAK_CHECKED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LEAK_CHECKED_BUILD 1
#endif
#endif

namespace {

// Says on stdout, buffered (a file), that it was deleted: that line is in
// the file only when the host went before the end and stdio was flushed.
struct WitnessHost : host::HeadlessHost {
    ~WitnessHost() override { std::printf("host deleted\n"); }
};

struct Child {
    int status = 0;
    std::string out, err;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A block nothing points to once this returns.
[[gnu::noinline]] void Leak() {
    volatile char* lost = new char[4096];
    lost[0] = 1;
}

// A child that installs a witness host, asks (or not) to end by the signal,
// takes `signo` (0: none), then exits with `exitWith`.
Child RunChild(bool asked, int signo, int exitWith, bool leak = false) {
    test_support::TempDir dir;
    const std::string out = dir / "out", err = dir / "err";
    std::fflush(nullptr);  // nothing of ours twice in the child's files
    const pid_t pid = fork();
    if (pid == 0) {
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(99);
        process::ClearQuitSignal();
        host::Install(std::make_unique<WitnessHost>());  // installs the handlers
        if (asked) host::EndBySignalAtExit();
        if (leak) Leak();
        if (signo != 0) std::raise(signo);
        std::exit(exitWith);
    }
    Child child;
    EXPECT_EQ(waitpid(pid, &child.status, 0), pid);
    child.out = Slurp(out);
    child.err = Slurp(err);
    return child;
}

std::string Describe(int status) {
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

TEST(EndBySignalTest, AProcessThatAskedDiesByItsQuitSignalAfterItsExitAnyOtherKeepsItsStatus) {
    // asked | signal | std::exit's status | the end: a signal, else that status
    const struct {
        bool asked;
        int signo;
        int exitWith;
        int diesBy;
    } cases[] = {
        {true, SIGTERM, 0, SIGTERM},
        {true, SIGINT, 0, SIGINT},
        {true, SIGHUP, 0, SIGHUP},
        {true, SIGTERM, 1, SIGTERM},  // a failure reported, then the signal
        {true, 0, 0, 0},
        {true, 0, 1, 0},  // no signal: the status
        {false, SIGTERM, 0, 0},
        {false, SIGINT, 3, 0},  // a test goes on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "asked " << c.asked << ", signal " << c.signo << ", exit " << c.exitWith);
        const Child child = RunChild(c.asked, c.signo, c.exitWith);
        if (c.diesBy != 0) {
            EXPECT_TRUE(WIFSIGNALED(child.status) && WTERMSIG(child.status) == c.diesBy)
                << Describe(child.status);
        } else {
            EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == c.exitWith)
                << Describe(child.status);
        }
        EXPECT_EQ(child.out, "host deleted\n") << "the host was not deleted, or stdout not flushed";
        EXPECT_EQ(child.err, "");
    }
}

// A death by signal skips the sanitizers' leak check at exit; the end by a
// quit signal makes it first, so a leak in a signalled run is still found.
TEST(EndBySignalTest, ALeakInARunEndedBySignalIsStillReported) {
#ifndef LEAK_CHECKED_BUILD
    GTEST_SKIP() << "only the sanitizer build checks for leaks";
#else
    const Child clean = RunChild(true, SIGTERM, 0);
    EXPECT_TRUE(WIFSIGNALED(clean.status) && WTERMSIG(clean.status) == SIGTERM)
        << Describe(clean.status) << "\n"
        << clean.err;
    const Child leaky = RunChild(true, SIGTERM, 0, /*leak=*/true);
    EXPECT_NE(leaky.err.find("detected memory leaks"), std::string::npos) << leaky.err;
    EXPECT_TRUE(WIFEXITED(leaky.status) && WEXITSTATUS(leaky.status) != 0)
        << Describe(leaky.status);
#endif
}

}  // namespace
