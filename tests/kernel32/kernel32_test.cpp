// KERNEL32's calls: lstrlenA answers 0 for a null string, as Win32 does.
#include <gtest/gtest.h>

#include <windows.h>

namespace {

TEST(Kernel32, LstrlenA) {
    EXPECT_EQ(lstrlenA("KORVAL"), 6);
    EXPECT_EQ(lstrlenA(""), 0);
    EXPECT_EQ(lstrlenA(nullptr), 0);
}

}  // namespace
