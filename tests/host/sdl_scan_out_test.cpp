// The two ways to the window, vsync and the choice between them, on SDL's
// dummy video driver: a window with a surface in memory and SDL's software
// renderer, no display needed. What a way shows is read back from the
// window's surface.
#include "host/sdl/scan_out.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <vector>

#include "host/host.h"
#include "host/sdl/fit_rect.h"
#include "host/sdl/scan_out_choice.h"
#include "host/sdl/surface_scan_out.h"
#include "host/sdl/texture_scan_out.h"
#include "host/sdl/vsync.h"
#include "support/scoped_env.h"

namespace {

// The emulated screen: every pixel its own mix of values, and a palette in
// which no two entries are alike.
struct Screen {
    static constexpr int kWidth = 640, kHeight = 480, kPitch = 648;
    std::vector<uint8_t> bits = std::vector<uint8_t>(static_cast<size_t>(kPitch) * kHeight);
    host::Colour palette[256];
    explicit Screen(int seed = 0) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kPitch; ++x)
                bits[static_cast<size_t>(y) * kPitch + x] =
                    static_cast<uint8_t>(x / 3 + y * 5 + seed);
        for (int i = 0; i < 256; ++i)
            palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                          static_cast<uint8_t>(i * 3 + 1), 0};
    }
    host::ScreenMemory Memory() const { return {bits.data(), kPitch, kWidth, kHeight}; }
    // The colour the screen shows at (x, y), as 0xRRGGBB.
    uint32_t Colour(int x, int y) const {
        const host::Colour& p = palette[bits[static_cast<size_t>(y) * kPitch + x]];
        return uint32_t{p.red} << 16 | uint32_t{p.green} << 8 | p.blue;
    }
};

class DummyVideo : public testing::Test {
protected:
    void SetUp() override {
        env_.Set("SDL_VIDEODRIVER", "dummy");
        env_.Set("EMBREL_SCANOUT", nullptr);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override {
        for (SDL_Window* w : windows_) SDL_DestroyWindow(w);
        SDL_Quit();
    }
    SDL_Window* Window(int width, int height) {
        SDL_Window* w = SDL_CreateWindow("scan-out", 0, 0, width, height, 0);
        EXPECT_NE(w, nullptr) << SDL_GetError();
        windows_.push_back(w);
        return w;
    }
    // The window's pixels as 0xRRGGBB, rows top first.
    static std::vector<uint32_t> Pixels(SDL_Window* window) {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        std::vector<uint32_t> out;
        if (!s) return out;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(s->pixels) + ptrdiff_t{y} * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                Uint8 r, g, b;
                SDL_GetRGB(row[x], s->format, &r, &g, &b);
                out.push_back(uint32_t{r} << 16 | uint32_t{g} << 8 | b);
            }
        }
        return out;
    }

    test_support::ScopedEnv env_;
    std::vector<SDL_Window*> windows_;
};

// Each way, by name, made for a test.
struct Way {
    const char* name;
    std::unique_ptr<host::ScanOut> (*make)(host::Vsync& vsync, host::Hint& hint,
                                           host::Notice& notice);
};
const Way kWays[] = {
    {"texture",
     [](host::Vsync& vsync, host::Hint& hint,
        host::Notice& notice) -> std::unique_ptr<host::ScanOut> {
         return std::make_unique<host::TextureScanOut>(vsync, hint, notice, host::ScanOutChoice{});
     }},
    {"surface",
     [](host::Vsync&, host::Hint& hint, host::Notice& notice) -> std::unique_ptr<host::ScanOut> {
         return std::make_unique<host::SurfaceScanOut>(hint, notice, host::ScanOutChoice{});
     }},
};

// The picture where FitScreen puts it, black around it (the hint's rows
// aside), and the screen's memory untouched by what was drawn over it.
TEST_F(DummyVideo, EachWayShowsThePictureInItsPlaceInABlackBorder) {
    struct Size {
        int width, height;
    };
    for (const Way& way : kWays) {
        for (const Size size : {Size{640, 480}, Size{800, 600}, Size{1280, 960}}) {
            SCOPED_TRACE(testing::Message()
                         << way.name << " in " << size.width << " x " << size.height);
            SDL_Window* window = Window(size.width, size.height);
            host::Vsync vsync(false);
            host::Hint hint;  // never started, nothing said: nothing over the picture
            host::Notice notice;
            std::unique_ptr<host::ScanOut> out = way.make(vsync, hint, notice);
            ASSERT_TRUE(out->Open(window));
            ASSERT_TRUE(out->SetMode(Screen::kWidth, Screen::kHeight));
            ASSERT_TRUE(out->Ready());
            // What the window held before: never left in the border.
            SDL_Surface* surface = SDL_GetWindowSurface(window);
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
            const Screen screen;
            const std::vector<uint8_t> before = screen.bits;
            out->Frame(screen.Memory(), screen.palette);
            const std::vector<uint32_t> shown = Pixels(window);
            ASSERT_EQ(shown.size(), size_t(size.width) * size.height);
            const host::Rect fit =
                host::FitScreen(Screen::kWidth, Screen::kHeight, size.width, size.height);
            const int scale = fit.w / Screen::kWidth;
            size_t wrong = 0;
            for (int y = 0; y < size.height; ++y) {
                for (int x = 0; x < size.width; ++x) {
                    const bool inside =
                        x >= fit.x && x < fit.x + fit.w && y >= fit.y && y < fit.y + fit.h;
                    const uint32_t want =
                        inside ? screen.Colour((x - fit.x) / scale, (y - fit.y) / scale) : 0;
                    wrong += shown[size_t(y) * size.width + x] != want;
                }
            }
            EXPECT_EQ(wrong, 0u) << "pixels not where FitScreen puts them";
            EXPECT_EQ(screen.bits, before);
            out->Close();
            EXPECT_FALSE(out->Ready());
        }
    }
}

// Both ways draw the hint alike: in the border below the picture, or on a
// darkened band along its bottom edge where there is none.
TEST_F(DummyVideo, BothWaysDrawTheHintAlike) {
    struct Size {
        int width, height;
        bool overPicture;
    };
    for (const Size size : {Size{800, 600, false}, Size{1280, 960, true}}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        std::vector<uint32_t> shown[2];
        host::Rect text;
        for (int i = 0; i < 2; ++i) {
            SDL_Window* window = Window(size.width, size.height);
            host::Vsync vsync(false);
            host::Hint hint;
            hint.Start(false);
            host::Notice notice;
            std::unique_ptr<host::ScanOut> out = kWays[i].make(vsync, hint, notice);
            ASSERT_TRUE(out->Open(window));
            ASSERT_TRUE(out->SetMode(Screen::kWidth, Screen::kHeight));
            const Screen screen;
            out->Frame(screen.Memory(), screen.palette);
            shown[i] = Pixels(window);
            const std::optional<host::HintPlace> place = hint.Place(
                host::FitScreen(Screen::kWidth, Screen::kHeight, size.width, size.height),
                size.width, size.height, host::Host::Now());
            ASSERT_TRUE(place);
            EXPECT_EQ(place->overPicture, size.overPicture);
            text = place->text;
            out->Close();
        }
        ASSERT_EQ(shown[0].size(), shown[1].size());
        size_t white = 0, apart = 0;
        for (size_t p = 0; p < shown[0].size(); ++p) {
            const int x = static_cast<int>(p % size.width), y = static_cast<int>(p / size.width);
            if (x >= text.x && x < text.x + text.w && y >= text.y && y < text.y + text.h)
                white += shown[1][p] == 0xFFFFFFu;
            // The band's blend may round one step apart between SDL's and ours.
            for (int shift : {0, 8, 16}) {
                const int a = shown[0][p] >> shift & 0xFF, b = shown[1][p] >> shift & 0xFF;
                apart += std::abs(a - b) > 1;
            }
        }
        EXPECT_GT(white, 500u) << "the hint's ink";
        EXPECT_EQ(apart, 0u) << "pixels that differ between the two ways";
    }
}

// What a key did takes the hint's place, drawn alike by both ways; a line
// that changes leaves nothing of the last one behind; and none of it goes
// into the screen's memory.
TEST_F(DummyVideo, WhatAKeyDidTakesTheHintsPlaceAndLeavesNoTrace) {
    const char* kFirst = "saved embrel-2024-05-01-12-30-05.png in /home/someone/Pictures/Embrel";
    std::vector<uint32_t> said[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kWays[i].name);
        const Screen screen;
        const std::vector<uint8_t> before = screen.bits;
        // Beside the hint, and alone: the same pixels, so the hint gave way.
        std::vector<uint32_t> shown[2];
        std::unique_ptr<host::ScanOut> kept;
        SDL_Window* window = nullptr;
        host::Vsync vsync(false);
        host::Hint hints[2];
        host::Notice notices[2];
        for (int withHint = 0; withHint < 2; ++withHint) {
            window = Window(800, 600);
            if (withHint) hints[withHint].Start(false);
            notices[withHint].Say(kFirst);
            std::unique_ptr<host::ScanOut> out =
                kWays[i].make(vsync, hints[withHint], notices[withHint]);
            ASSERT_TRUE(out->Open(window));
            ASSERT_TRUE(out->SetMode(Screen::kWidth, Screen::kHeight));
            out->FollowRefresh(1);  // every frame at once
            out->Frame(screen.Memory(), screen.palette);
            shown[withHint] = Pixels(window);
            if (withHint)
                kept = std::move(out);
            else
                out->Close();
        }
        EXPECT_EQ(shown[0], shown[1]) << "the hint is not drawn beside what a key did";
        said[i] = shown[1];
        const host::Rect fit = host::FitScreen(Screen::kWidth, Screen::kHeight, 800, 600);
        const std::optional<host::HintPlace> first =
            notices[1].Place(fit, 800, 600, host::Host::Now());
        ASSERT_TRUE(first);
        size_t white = 0;
        for (int y = first->text.y; y < first->text.y + first->text.h; ++y)
            for (int x = first->text.x; x < first->text.x + first->text.w; ++x)
                white += shown[1][size_t(y) * 800 + x] == 0xFFFFFFu;
        EXPECT_GT(white, 500u) << "its ink in the border";

        // A line as long in other words (in the same place), then a shorter
        // one: each as a scan-out that never drew another shows it.
        for (const char* next :
             {"saved embrel-2024-05-01-12-30-09.png in /home/someone/Pictures/Embrek", "ok"}) {
            SCOPED_TRACE(next);
            notices[1].Say(next);
            kept->Frame(screen.Memory(), screen.palette);
            SDL_Window* fresh = Window(800, 600);
            host::Hint noHint;
            host::Notice alone;
            alone.Say(next);
            std::unique_ptr<host::ScanOut> out = kWays[i].make(vsync, noHint, alone);
            ASSERT_TRUE(out->Open(fresh));
            ASSERT_TRUE(out->SetMode(Screen::kWidth, Screen::kHeight));
            out->Frame(screen.Memory(), screen.palette);
            const std::vector<uint32_t> after = Pixels(window), want = Pixels(fresh);
            size_t left = 0;
            for (size_t p = 0; p < want.size(); ++p) left += after[p] != want[p];
            EXPECT_EQ(left, 0u) << "pixels of the last line left behind";
            out->Close();
        }
        EXPECT_EQ(screen.bits, before) << "drawn into the screen's memory";
        kept->Close();
    }
    EXPECT_EQ(said[0], said[1]) << "the two ways draw it alike";
}

// A frame waits in the screen's memory for its refresh slot and is shown
// at the next flush once the slot has come; the window can ask for the
// last frame again.
TEST_F(DummyVideo, AFrameBetweenSlotsWaitsForTheNextFlush) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        SDL_Window* window = Window(640, 480);
        host::Vsync vsync(false);
        host::Hint hint;
        host::Notice notice;
        std::unique_ptr<host::ScanOut> out = way.make(vsync, hint, notice);
        ASSERT_TRUE(out->Open(window));
        ASSERT_TRUE(out->SetMode(Screen::kWidth, Screen::kHeight));
        out->FollowRefresh(3'600'000'000'000);  // an hour a slot
        const Screen first(0), second(1);
        out->Frame(first.Memory(), first.palette);
        EXPECT_EQ(Pixels(window)[0], first.Colour(0, 0)) << "the first frame at once";
        out->Frame(second.Memory(), second.palette);
        out->Flush(second.Memory());
        EXPECT_EQ(Pixels(window)[0], first.Colour(0, 0)) << "the second waits for its slot";
        out->FollowRefresh(1);
        out->Flush(second.Memory());
        EXPECT_EQ(Pixels(window)[0], second.Colour(0, 0)) << "shown once its slot came";

        SDL_Surface* surface = SDL_GetWindowSurface(window);
        SDL_FillRect(surface, nullptr, 0);  // what an exposure leaves
        out->Flush(second.Memory());
        EXPECT_EQ(Pixels(window)[0], 0u) << "nothing new: nothing drawn";
        out->Redraw();
        out->Flush(second.Memory());
        EXPECT_EQ(Pixels(window)[0], second.Colour(0, 0)) << "drawn again when asked";
        out->Close();
    }
}

// Which way a run takes, and what --stats says of it, by EMBREL_SCANOUT:
// SDL's software renderer draws on the processor, so the surface is chosen
// unless the texture is asked for.
TEST_F(DummyVideo, TheChoiceTakesTheSurfaceWhereTheRendererDrawsOnTheProcessor) {
    struct Case {
        const char* asked;
        const char* report;
        const char* said;
    };
    const Case cases[] = {
        {nullptr, "surface (the renderer: software)", ""},
        {"software", "surface, as EMBREL_SCANOUT asks", ""},
        {"texture", "scan-out: texture, scaled by the renderer software, as EMBREL_SCANOUT asks",
         ""},
        {"gpu", "surface (the renderer: software)",
         "embrel: EMBREL_SCANOUT is 'gpu'; it takes auto, texture or software; the renderer "
         "decides\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked ? c.asked : "(unset)");
        env_.Set("EMBREL_SCANOUT", c.asked);
        SDL_Window* window = Window(640, 480);
        host::Vsync vsync(false);
        host::Hint hint;
        host::Notice notice;
        std::string why;
        testing::internal::CaptureStderr();
        std::unique_ptr<host::ScanOut> out = host::ChooseScanOut(window, vsync, hint, notice, &why);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
        ASSERT_NE(out, nullptr);
        ASSERT_TRUE(out->Open(window));
        EXPECT_NE(out->Report().find(c.report), std::string::npos) << out->Report();
        if (std::string(c.report).find("surface") != std::string::npos) {
            EXPECT_EQ(out->Report().rfind("scan-out: software, the host's ", 0), 0u)
                << out->Report();
            EXPECT_NE(out->Report().find(" rows into the window's surface"), std::string::npos);
        }
        ASSERT_TRUE(out->SetMode(Screen::kWidth, Screen::kHeight));
        const Screen screen;
        out->Frame(screen.Memory(), screen.palette);
        EXPECT_EQ(Pixels(window)[0], screen.Colour(0, 0));
        out->Close();
    }
}

// Under an address-space limit no renderer is made: the surface, whatever
// EMBREL_SCANOUT asks, and --stats says why. (The limit set here is finite
// but out of reach, so the test binary, sanitizers' shadow included, is
// not held by it.)
TEST_F(DummyVideo, UnderAnAddressSpaceLimitTheSurfaceAlways) {
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
    if (before.rlim_max != RLIM_INFINITY) GTEST_SKIP() << "already under a hard limit";
    rlimit limited = before;
    limited.rlim_cur = RLIM_INFINITY - 1;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
    EXPECT_TRUE(host::AddressSpaceLimited());
    for (const char* asked : {static_cast<const char*>(nullptr), "texture"}) {
        SCOPED_TRACE(asked ? asked : "(unset)");
        env_.Set("EMBREL_SCANOUT", asked);
        SDL_Window* window = Window(640, 480);
        host::Vsync vsync(false);
        host::Hint hint;
        host::Notice notice;
        std::string why;
        testing::internal::CaptureStderr();
        std::unique_ptr<host::ScanOut> out = host::ChooseScanOut(window, vsync, hint, notice, &why);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find("address space is limited") != std::string::npos, asked != nullptr)
            << said;
        ASSERT_NE(out, nullptr) << why;
        ASSERT_TRUE(out->Open(window));
        EXPECT_EQ(out->Report().rfind("scan-out: software, the host's ", 0), 0u) << out->Report();
        EXPECT_NE(out->Report().find(", as the address space is limited"), std::string::npos)
            << out->Report();
        out->Close();
    }
    ASSERT_EQ(setrlimit(RLIMIT_AS, &before), 0);
    EXPECT_FALSE(host::AddressSpaceLimited());
}

// --vsync where presents cannot follow the display (the software
// renderer, the window's surface): said once, and paced as without it.
TEST_F(DummyVideo, VsyncThatCannotBeHadIsSaidOnceAndPacesAsWithout) {
    SDL_Window* window = Window(640, 480);
    host::Vsync off(false);
    testing::internal::CaptureStderr();
    SDL_Renderer* plain = off.MakeRenderer(window);
    ASSERT_NE(plain, nullptr);
    SDL_DestroyRenderer(plain);
    off.NoteSurfaceScanOut();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "not asked, not said";
    EXPECT_EQ(off.Report(), "vsync: off");

    host::Vsync asked(true);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2; ++i) {
        SDL_Renderer* renderer = asked.MakeRenderer(window);
        ASSERT_NE(renderer, nullptr);
        SDL_DestroyRenderer(renderer);
    }
    asked.NoteSurfaceScanOut();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "embrel: vsync is not available on this display; frames are paced as without "
              "--vsync\n");
    EXPECT_FALSE(asked.On());
    EXPECT_EQ(asked.Report(), "vsync: not available on this display (frames paced by the host)");
    EXPECT_EQ(asked.FollowDisplay(window), 1'000'000'000 / asked.RefreshHz()) << "slots of its own";
    EXPECT_EQ(asked.VideoFps(0), 0);
    EXPECT_EQ(asked.VideoFps(500), 500);

    host::Vsync surface(true);
    testing::internal::CaptureStderr();
    surface.NoteSurfaceScanOut();
    surface.NoteSurfaceScanOut();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "embrel: vsync is not available with the software scan-out; frames are paced as "
              "without --vsync\n");
}

}  // namespace
