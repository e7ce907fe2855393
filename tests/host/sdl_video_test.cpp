// SDL's video only on a display the environment names, or on the driver
// SDL_VIDEODRIVER asks for, and a plain word on which could not be had.
#include "host/sdl/sdl_video.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/scoped_env.h"

namespace {

// What SdlVideo says after a start that fails, with the environment as it
// is. The start runs in a child process: SDL's failed start leaves what
// libdbus allocated for the process behind (SDL 2.26 never shuts it down),
// which the leak check at exit would count as ours.
struct Outcome {
    bool up = true, again = true;
    std::string why, explained;
};
Outcome FailedStart(bool lent) {
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        host::SdlVideo video;
        testing::internal::CaptureStderr();
        const bool up = video.Start(lent), again = video.Start(lent);
        testing::internal::GetCapturedStderr();  // SDL's and libwayland's own lines
        testing::internal::CaptureStderr();
        video.Explain();
        video.Explain();
        const std::string explained = testing::internal::GetCapturedStderr();
        const std::string report =
            std::string(up ? "1" : "0") + (again ? "1" : "0") + video.WhyNot() + '\n' + explained;
        const bool written =
            write(out[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        _exit(written ? 0 : 1);  // no exit handlers, no leak check
    }
    close(out[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    Outcome outcome;
    const size_t line = report.find('\n');
    if (report.size() < 2 || line == std::string::npos) return outcome;
    outcome.up = report[0] == '1';
    outcome.again = report[1] == '1';
    outcome.why = report.substr(2, line - 2);
    outcome.explained = report.substr(line + 1);
    return outcome;
}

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
        const Outcome outcome = FailedStart(c.lent);
        EXPECT_FALSE(outcome.up);
        EXPECT_FALSE(outcome.again) << "tried once";
        EXPECT_EQ(outcome.why, c.why);
        EXPECT_EQ(outcome.explained,
                  std::string("embrel: ") + c.why +
                      "; to run without a display use --headless (and --record PATH to keep "
                      "the frames)\n")
            << "said once";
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
