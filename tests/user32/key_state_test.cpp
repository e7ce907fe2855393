// GetAsyncKeyState answered from the host's key state.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <windows.h>

#include "support/scripted_host.h"

namespace {

TEST(GetAsyncKeyState, HighBitWhileDownLowBitOncePerPress) {
    test_support::ScriptedHost& h = test_support::InstallScriptedHost();
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
    h.SetKeyDown(VK_ESCAPE, true);
    EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState(VK_ESCAPE)), 0x8001);
    EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState(VK_ESCAPE)), 0x8000);
    h.SetKeyDown(VK_ESCAPE, false);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);

    // A press that begins and ends between two queries reads as down at the
    // first query after it (so no tap of Escape is lost), then as up.
    h.SetKeyDown(VK_ESCAPE, true);
    h.SetKeyDown(VK_ESCAPE, false);
    EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState(VK_ESCAPE)), 0x8001);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
}

TEST(GetAsyncKeyState, FramesLimitReadsAsEscapeDown) {
    host::Options options;
    options.frames = 2;
    test_support::ScriptedHost& h = test_support::InstallScriptedHost(options);
    host::Colour palette[256] = {};
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE) & 0x8000, 0);
    h.Present(palette);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE) & 0x8000, 0);
    h.Present(palette);
    EXPECT_NE(GetAsyncKeyState(VK_ESCAPE) & 0x8000, 0);
    EXPECT_EQ(GetAsyncKeyState('A'), 0) << "only Escape is reported down";
}

TEST(GetAsyncKeyState, OutOfRangeKeysAreUp) {
    test_support::InstallScriptedHost();
    EXPECT_EQ(GetAsyncKeyState(-1), 0);
    EXPECT_EQ(GetAsyncKeyState(0x1000), 0);
}

}  // namespace
