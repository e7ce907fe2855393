// The lock a settings file is changed under: one holder at a time, a wait
// that ends, nothing to wait for where no lock file can be made, and what
// stands in the lock file's place named.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "files/file_lock.h"
#include "process/quit_signal.h"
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
}

// Something under the lock file's name that cannot be opened as one: not
// waited for, and named, so that the caller can say it saves unlocked. A
// link is never followed, wherever it points.
TEST(FileLockTest, WhatCannotBeOpenedAsTheLockFileIsNamed) {
    test_support::TempDir dir;
    std::ofstream(dir / "target") << "kept";
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* why;
    } cases[] = {
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); },
         "it is a folder"},
        {"link", [&](const std::string& p) { std::filesystem::create_symlink(dir / "target", p); },
         "it is a symbolic link"},
        {"dangling",
         [&](const std::string& p) { std::filesystem::create_symlink(dir / "nothing", p); },
         "it is a symbolic link"},
    };
    for (const auto& c : cases) {
        const std::string ini = dir / (std::string(c.name) + ".ini");
        c.make(ini + ".lock");
        std::string reason;
        FileLock lock;
        EXPECT_EQ(lock.Lock(ini, 60'000, &reason), FileLock::Result::kCannotOpen) << c.name;
        EXPECT_EQ(reason, ini + ".lock cannot be opened: " + c.why) << c.name;
    }
    std::ifstream target(dir / "target");
    std::string text;
    target >> text;
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(std::filesystem::exists(dir / "nothing")) << "made through the link";
}

// A quit signal during the wait ends it at once; a run already ending for
// one (its save at the end) waits as any other.
TEST(FileLockTest, ASignalDuringTheWaitEndsItButOneBeforeItDoesNot) {
    process::InstallQuitSignals();
    process::ClearQuitSignal();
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
    process::ClearQuitSignal();
}

}  // namespace
