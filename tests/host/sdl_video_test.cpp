// SDL's video only on a display the environment names, or on the driver
// SDL_VIDEODRIVER asks for, and a plain word on which could not be had.
#include "host/sdl/sdl_video.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "support/scoped_env.h"

namespace {

TEST(SdlVideoTest, WithoutADisplayItSaysWhichOneCouldNotBeHad) {
    struct Case {
        const char* display;
        const char* wayland;
        bool lent;
        const char* why;
    };
    const Case cases[] = {
        {"", "", false, "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)"},
        {":97", "", false, "the display :97 cannot be opened"},
        {"", "embrel-test-none", false, "the Wayland display embrel-test-none cannot be opened"},
        {":97", "embrel-test-none", false,
         "neither the display :97 nor the Wayland display embrel-test-none can be opened"},
        {"", "embrel-test-none", true,
         "drawing into another program's window needs an X11 display, and DISPLAY is not set"},
        {":97", "embrel-test-none", true, "the display :97 cannot be opened"},
    };
    test_support::ScopedEnv env;
    env.Set("SDL_VIDEODRIVER", nullptr);
    env.Set("XDG_RUNTIME_DIR", "/nonexistent");  // no Wayland socket of the machine's
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "DISPLAY=" << c.display << " WAYLAND_DISPLAY="
                                        << c.wayland << (c.lent ? ", a lent window" : ""));
        env.Set("DISPLAY", c.display);
        env.Set("WAYLAND_DISPLAY", c.wayland);
        host::SdlVideo video;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(video.Start(c.lent));
        EXPECT_FALSE(video.Start(c.lent)) << "tried once";
        testing::internal::GetCapturedStderr();  // SDL's and libwayland's own lines
        EXPECT_FALSE(video.Up());
        EXPECT_EQ(video.WhyNot(), c.why);
        testing::internal::CaptureStderr();
        video.Explain();
        video.Explain();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("embrel: ") + c.why +
                      "; to run without a display use --headless (and --record PATH to keep "
                      "the frames)\n");
    }
}

TEST(SdlVideoTest, ADriverThatShowsNothingOnlyWhenAskedFor) {
    test_support::ScopedEnv env;
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    env.Set("SDL_VIDEODRIVER", "dummy");
    host::SdlVideo video;
    ASSERT_TRUE(video.Start(false));
    EXPECT_TRUE(video.Up());
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");
    testing::internal::CaptureStderr();
    video.Explain();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "nothing to explain";
    video.Quit();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

}  // namespace
