// The quit signals end every wait of a run: a sleep, a FIFO's open that
// waits for its reader, and a child process the run waits for.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "files/output_file.h"
#include "process/quit_signal.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int64_t kSecond = 1'000'000'000;

class QuitSignalTest : public ::testing::Test {
protected:
    void SetUp() override {
        process::InstallQuitSignals();
        process::ClearQuitSignal();
    }
    void TearDown() override {
        if (signaller_.joinable()) signaller_.join();
        process::ClearQuitSignal();
    }
    // SIGTERM to the process after a moment, from another thread: the
    // handler may run on either, as with a signal from outside.
    void SignalSoon() {
        signaller_ = std::thread([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            kill(getpid(), SIGTERM);
        });
    }
    std::thread signaller_;
};

// A 60-second wait against a signal after 0.2 s: far from both, whatever
// the machine's load.
TEST_F(QuitSignalTest, ASignalEndsASleepAndEverySleepAfterIt) {
    EXPECT_FALSE(process::WaitUnlessQuit(kSecond / 100)) << "no signal: the whole wait";
    SignalSoon();
    const auto start = Clock::now();
    EXPECT_TRUE(process::WaitUnlessQuit(60 * kSecond));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(30));
    EXPECT_TRUE(process::QuitSignalled());
    const auto again = Clock::now();
    EXPECT_TRUE(process::WaitUnlessQuit(60 * kSecond)) << "a later wait ends at once";
    EXPECT_LT(Clock::now() - again, std::chrono::seconds(30));
}

TEST_F(QuitSignalTest, AFifoOpensOnceItHasAReaderAndAfterwardsBlocksAsAFile) {
    test_support::TempDir dir;
    const std::string fifo = dir / "pipe.gif";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread reader([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const int fd = open(fifo.c_str(), O_RDONLY);
        char byte = 0;
        EXPECT_EQ(read(fd, &byte, 1), 1);
        EXPECT_EQ(byte, 'G');
        close(fd);
    });
    files::OutputFile out;
    std::string reason;
    const int fd = out.Open(fifo, &reason);
    ASSERT_GE(fd, 0) << reason;
    EXPECT_TRUE(out.InPlace());
    EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "written as a file: a full pipe waits";
    EXPECT_EQ(write(fd, "G", 1), 1);
    reader.join();
    close(fd);
}

TEST_F(QuitSignalTest, ASignalEndsTheWaitForAFifosReader) {
    test_support::TempDir dir;
    const std::string fifo = dir / "pipe.gif";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    SignalSoon();
    files::OutputFile out;
    std::string reason;
    EXPECT_EQ(out.Open(fifo, &reason), -1);
    EXPECT_EQ(reason, "no reader opened it before the run was ended");
}

// What a child does with a signal: 0 when it ended by itself.
int EndOf(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

TEST_F(QuitSignalTest, ASignalKillsAChildForkedInTheScopeSoItsWaitEnds) {
    pid_t child = 0;
    {
        process::TiedForks tied;
        child = fork();
        if (child == 0) {
            pause();  // a box nobody answers
            _exit(0);
        }
        ASSERT_GT(child, 0);
        // The child says its pid once it has set itself up.
        for (int i = 0; i < 600 && process::TiedForks::Child() != child; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(process::TiedForks::Child(), child);
        SignalSoon();
        EXPECT_EQ(EndOf(child), SIGKILL);
    }
    EXPECT_TRUE(process::QuitSignalled());
}

TEST_F(QuitSignalTest, AChildTiedToTheRunTakesTheSignalsDefaultActions) {
    process::TiedForks tied;
    const pid_t child = fork();
    if (child == 0) {
        raise(SIGTERM);  // the run's handler would only set its flag
        _exit(0);
    }
    ASSERT_GT(child, 0);
    EXPECT_EQ(EndOf(child), SIGTERM);
    EXPECT_FALSE(process::QuitSignalled()) << "the child's signal is its own";
}

TEST_F(QuitSignalTest, AChildForkedAfterTheSignalEndsAtOnce) {
    kill(getpid(), SIGTERM);
    ASSERT_TRUE(process::QuitSignalled());
    process::TiedForks tied;
    const pid_t child = fork();
    if (child == 0) {
        pause();
        _exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
}

TEST_F(QuitSignalTest, AChildOutsideTheScopeIsLeftAlone) {
    const pid_t child = fork();
    if (child == 0) {
        struct sigaction now = {};
        sigaction(SIGTERM, nullptr, &now);
        _exit(now.sa_handler == SIG_DFL ? 1 : 0);  // the run's handler, inherited
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
