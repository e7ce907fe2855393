// The sdl host without a display: nothing shown, and no dummy screen in
// its place.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/host.h"

namespace {

TEST(SdlHostTest, WithoutADisplayNothingIsShownAndNothingFallsBackToADummyScreen) {
    setenv("DISPLAY", "", 1);
    setenv("WAYLAND_DISPLAY", "", 1);
    setenv("SDL_VIDEODRIVER", "", 1);
    host::Options options;
    std::string why;
    std::unique_ptr<host::Host> h = host::Create(options, &why);
    ASSERT_NE(h, nullptr) << why;
    EXPECT_FALSE(h->HasDisplay());
    const auto window = static_cast<host::WindowId>(1);
    h->ShowWindow(window, "title", nullptr);
    EXPECT_FALSE(h->AcquireScreen(window));
    EXPECT_FALSE(h->SetMode(640, 480));
    h->ShowMessageBox("error", "text");  // returns at once
    host::DialogContent about;
    about.buttons = {{1, "OK", true}};
    EXPECT_EQ(h->ShowDialog(about), -1);
    EXPECT_FALSE(h->QueryKey(0x1B).down);
    h->ReleaseScreen();
}

}  // namespace
