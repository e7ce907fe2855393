// The lock a settings file is changed under: one holder at a time, a wait
// that ends, and nothing to wait for where no lock file can be made.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "files/file_lock.h"
#include "files/quit_signal.h"
#include "support/temp_dir.h"

namespace {

using files::FileLock;

TEST(FileLockTest, OneHolderAtATimeAndTheNextGetsItWhenTheFirstLetsGo) {
    test_support::TempDir dir;
    const std::string ini = dir / "new/folder/Embrel.ini";
    std::string reason;
    FileLock first;
    ASSERT_EQ(first.Lock(ini, 1000, &reason), FileLock::Result::kLocked) << reason;
    EXPECT_TRUE(std::filesystem::exists(ini + ".lock")) << "made beside the file, folders too";
    EXPECT_FALSE(std::filesystem::exists(ini)) << "the file itself is not touched";

    // Another holder (a descriptor of its own is another holder to flock,
    // as another process is) waits the whole bound, then goes on without.
    auto second = std::make_unique<FileLock>();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(second->Lock(ini, 200, &reason), FileLock::Result::kTimedOut);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_NE(reason.find(ini + ".lock"), std::string::npos) << reason;

    // Let go during the wait: the waiter has it then, well before its bound.
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        first.Release();
    });
    EXPECT_EQ(second->Lock(ini, 60'000, &reason), FileLock::Result::kLocked) << reason;
    letGo.join();
    FileLock third;
    EXPECT_EQ(third.Lock(ini, 0, &reason), FileLock::Result::kTimedOut);
    second.reset();  // the destructor lets go too
    EXPECT_EQ(third.Lock(ini, 0, &reason), FileLock::Result::kLocked) << reason;
}

TEST(FileLockTest, WithoutALockFileThereIsNothingToWaitFor) {
    test_support::TempDir dir;
    std::ofstream(dir / "Embrel") << "a file where the folder should be";
    std::string reason;
    FileLock lock;
    EXPECT_EQ(lock.Lock(dir / "Embrel/Embrel.ini", 60'000, &reason), FileLock::Result::kNoLock);
    EXPECT_FALSE(reason.empty());
    std::filesystem::create_directory(dir / "locked.ini.lock");
    EXPECT_EQ(lock.Lock(dir / "locked.ini", 60'000, &reason), FileLock::Result::kNoLock);
}

// A quit signal during the wait ends it at once; a run already ending for
// one (its save at the end) waits as any other.
TEST(FileLockTest, ASignalDuringTheWaitEndsItButOneBeforeItDoesNot) {
    files::InstallQuitSignals();
    files::ClearQuitSignal();
    test_support::TempDir dir;
    const std::string ini = dir / "Embrel.ini";
    std::string reason;
    FileLock held;
    ASSERT_EQ(held.Lock(ini, 0, &reason), FileLock::Result::kLocked) << reason;

    std::thread signaller([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        kill(getpid(), SIGTERM);
    });
    FileLock waiter;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(waiter.Lock(ini, 60'000, &reason), FileLock::Result::kTimedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_NE(reason.find("asked to end"), std::string::npos) << reason;
    signaller.join();

    // The flag stays; the next wait is the bound's, and gets the lock once
    // the holder lets go.
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        held.Release();
    });
    EXPECT_EQ(waiter.Lock(ini, 60'000, &reason), FileLock::Result::kLocked) << reason;
    letGo.join();
    files::ClearQuitSignal();
}

}  // namespace
