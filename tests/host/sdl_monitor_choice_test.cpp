// The rules the sdl host's screen follows, in the parts that need no
// display: the screen keys, the folders, the choice of monitor on lists of
// two, the hint's place and text, the way to the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "host/sdl/bitmap_font.h"
#include "host/sdl/fit_rect.h"
#include "host/sdl/hint_place.h"
#include "host/sdl/monitor_choice.h"
#include "host/sdl/scan_out_choice.h"
#include "host/sdl/screen_keys.h"
#include "host/sdl/user_dirs.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using host::Rect;
using host::ScreenKey;

TEST(ScreenKeysTest, TheScreensKeysAndNoOthers) {
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        ScreenKey want;
    };
    const Case cases[] = {
        {SDLK_RETURN, KMOD_LALT, ScreenKey::kSwitchMode},
        {SDLK_RETURN, KMOD_RALT, ScreenKey::kSwitchMode},
        {SDLK_KP_ENTER, KMOD_LALT, ScreenKey::kSwitchMode},
        {SDLK_RETURN, KMOD_NONE, ScreenKey::kNone},
        {SDLK_RETURN, KMOD_LCTRL, ScreenKey::kNone},
        {SDLK_F11, KMOD_NONE, ScreenKey::kSwitchMode},
        {SDLK_F12, KMOD_NONE, ScreenKey::kScreenshot},
        {SDLK_F12, KMOD_NUM, ScreenKey::kScreenshot},
        {SDLK_F12, KMOD_LSHIFT, ScreenKey::kVideo},
        {SDLK_F12, KMOD_RSHIFT, ScreenKey::kVideo},
        {SDLK_ESCAPE, KMOD_NONE, ScreenKey::kNone},
        {SDLK_ESCAPE, KMOD_LALT, ScreenKey::kNone},
        {SDLK_F10, KMOD_NONE, ScreenKey::kNone},
        {SDLK_a, KMOD_LALT, ScreenKey::kNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::ScreenKeyFor(c.key, c.mod), c.want) << c.key << " mod " << c.mod;
    EXPECT_TRUE(host::IsScreenOnlyKey(SDLK_F11));
    EXPECT_TRUE(host::IsScreenOnlyKey(SDLK_F12));
    EXPECT_FALSE(host::IsScreenOnlyKey(SDLK_RETURN));
    EXPECT_FALSE(host::IsScreenOnlyKey(SDLK_ESCAPE));
}

TEST(UserDirsTest, ReadsUserDirsLinesAsTextNeverAsShell) {
    struct Case {
        const char* line;
        std::optional<std::string> want;
    };
    const Case cases[] = {
        {R"(XDG_PICTURES_DIR="$HOME/Pictures")", "/home/u/Pictures"},
        {R"(  XDG_PICTURES_DIR = "$HOME/Bilder/")", "/home/u/Bilder"},
        {R"(XDG_PICTURES_DIR="/srv/pics")", "/srv/pics"},
        {R"(XDG_PICTURES_DIR="$HOME")", "/home/u"},
        {R"(XDG_PICTURES_DIR="$HOME/My \"Pics\"")", "/home/u/My \"Pics\""},
        {R"~(XDG_PICTURES_DIR="$HOME/$(rm -rf x)")~", "/home/u/$(rm -rf x)"},
        {R"(XDG_PICTURES_DIR="relative/dir")", std::nullopt},
        {R"(XDG_PICTURES_DIR="$HOMEDIR/x")", std::nullopt},
        {R"(XDG_PICTURES_DIR="/unterminated)", std::nullopt},
        {R"(XDG_PICTURES_DIR=/no/quotes)", std::nullopt},
        {R"(XDG_DOWNLOAD_DIR="$HOME/Downloads")", std::nullopt},
        {R"(# XDG_PICTURES_DIR="$HOME/commented")", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::UserDirsLine(c.line, "XDG_PICTURES_DIR", "/home/u"), c.want) << c.line;
}

TEST(UserDirsTest, PicturesFolderAsXdgUserDirFindsIt) {
    test_support::TempDir dir;
    const std::string home = dir / "home", config = dir / "config";
    std::filesystem::create_directories(config);
    test_support::ScopedEnv env;
    env.Set("HOME", home.c_str());
    env.Set("XDG_CONFIG_HOME", config.c_str());
    env.Set("XDG_PICTURES_DIR", nullptr);
    EXPECT_EQ(host::PicturesFolder(), home + "/Pictures") << "no user-dirs.dirs";
    std::ofstream(config + "/user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Old\"\n"
           "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(host::PicturesFolder(), home + "/Bilder") << "the last line that sets it";
    env.Set("XDG_PICTURES_DIR", "relative");
    EXPECT_EQ(host::PicturesFolder(), home + "/Bilder") << "a relative variable is ignored";
    env.Set("XDG_PICTURES_DIR", "/shots/");
    EXPECT_EQ(host::PicturesFolder(), "/shots");
    env.Set("XDG_PICTURES_DIR", nullptr);
    env.Set("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(host::PicturesFolder(), home + "/Pictures") << "~/.config has no user-dirs.dirs";
    EXPECT_EQ(host::HostSettingsPath(), home + "/.config/Embrel/host.ini");
    env.Set("XDG_CONFIG_HOME", config.c_str());
    EXPECT_EQ(host::HostSettingsPath(), config + "/Embrel/host.ini");
    env.Set("HOME", nullptr);
    env.Set("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(host::PicturesFolder(), "");
    EXPECT_EQ(host::HostSettingsPath(), "");
}

// Two monitors side by side, the primary on the right as a laptop beside
// a larger screen often is.
const std::vector<host::Monitor> kTwo = {
    {"eDP-1", {0, 0, 1366, 768}, 60},
    {"HDMI-1", {-1920, -312, 1920, 1080}, 75},
};

TEST(MonitorChoiceTest, FullScreenGoesWhereAskedElseWithTheWindowElseOnThePrimary) {
    struct Case {
        int asked, window, want;
    };
    const Case cases[] = {
        {-1, -1, 0}, {1, -1, 1}, {0, 1, 0}, {-1, 1, 1}, {5, -1, 0}, {5, 1, 1}, {-1, 7, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::FullScreenMonitor(kTwo, c.asked, c.window), c.want)
            << "asked " << c.asked << ", window on " << c.window;
    EXPECT_EQ(host::MonitorOf(kTwo, {-1000, 100, 640, 480}), 1);
    EXPECT_EQ(host::MonitorOf(kTwo, {100, 100, 640, 480}), 0);
    EXPECT_EQ(host::MonitorOf(kTwo, {-300, 100, 640, 480}), 0) << "across the seam: its centre";
    EXPECT_EQ(host::MonitorOf(kTwo, {-400, 100, 640, 480}), 1);
    EXPECT_EQ(host::MonitorOf(kTwo, {5000, 5000, 640, 480}), -1);
}

TEST(MonitorChoiceTest, AWindowLiesOnOneMonitorNeverAcrossTheSeam) {
    struct Case {
        const char* what;
        int asked;
        std::optional<Rect> remembered;
        Rect want;
    };
    const Case cases[] = {
        {"nothing remembered: centred on the primary", -1, std::nullopt, {363, 144, 640, 480}},
        {"asked for the other", 1, std::nullopt, {-1280, -12, 640, 480}},
        {"remembered on the other", -1, Rect{-1800, 0, 800, 600}, {-1800, 0, 800, 600}},
        {"remembered, and asked there", 1, Rect{-1800, 0, 800, 600}, {-1800, 0, 800, 600}},
        {"remembered elsewhere than asked: its size, centred",
         0,
         Rect{-1800, 0, 800, 600},
         {283, 84, 800, 600}},
        {"across the seam: its size on the primary",
         -1,
         Rect{-300, 100, 640, 480},
         {363, 144, 640, 480}},
        {"on a monitor gone", -1, Rect{3000, 0, 800, 600}, {283, 84, 800, 600}},
        {"too large for the primary: the default size",
         -1,
         Rect{3000, 0, 1600, 900},
         {363, 144, 640, 480}},
        {"too large for any: the default size", -1, Rect{0, 0, 4000, 3000}, {363, 144, 640, 480}},
        // Smaller than 160 x 120 is not brought back, wherever it was.
        {"1 x 1 on the primary: the default size", -1, Rect{500, 300, 1, 1}, {363, 144, 640, 480}},
        {"159 x 600: the default size", -1, Rect{500, 100, 159, 600}, {363, 144, 640, 480}},
        {"800 x 119: the default size", -1, Rect{500, 100, 800, 119}, {363, 144, 640, 480}},
        {"1 x 1 on the other, asked there: the default size there",
         1,
         Rect{-1800, 0, 1, 1},
         {-1280, -12, 640, 480}},
        {"160 x 120 is brought back", -1, Rect{500, 300, 160, 120}, {500, 300, 160, 120}},
        {"160 x 120 on no monitor: its size, centred",
         -1,
         Rect{5000, 0, 160, 120},
         {603, 324, 160, 120}},
    };
    for (const Case& c : cases) {
        const Rect r = host::PlaceWindow(kTwo, c.asked, c.remembered, 640, 480);
        EXPECT_EQ(r, c.want) << c.what << ": got " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        const int on = host::MonitorOf(kTwo, r);
        ASSERT_GE(on, 0) << c.what;
        const Rect& m = kTwo[on].bounds;
        EXPECT_TRUE(r.x >= m.x && r.y >= m.y && r.x + r.w <= m.x + m.w && r.y + r.h <= m.y + m.h)
            << c.what << ": not wholly on one monitor";
    }
    const std::vector<host::Monitor> small = {{"small", {0, 0, 600, 400}, 60}};
    EXPECT_EQ(host::PlaceWindow(small, -1, std::nullopt, 640, 480), (Rect{0, 0, 600, 400}));
}

TEST(HintPlaceTest, InTheBorderBelowElseAlongThePicturesBottomEdge) {
    // The hint's picture is 529 x 11.
    struct Case {
        const char* what;
        int outW, outH;
        Rect text;
        bool overPicture;
    };
    const Case cases[] = {
        {"1280x1024: 32 rows of border, twice the size", 1280, 1024, {111, 997, 1058, 22}, false},
        {"1920x1080: 60 rows, three times", 1920, 1080, {166, 1033, 1587, 33}, false},
        {"1280x960: no border, along the bottom", 1280, 960, {111, 960 - 4 - 22, 1058, 22}, true},
        {"a 640x480 window", 640, 480, {55, 480 - 4 - 11, 529, 11}, true},
    };
    for (const Case& c : cases) {
        const host::Rect fit = host::FitScreen(640, 480, c.outW, c.outH);
        const host::HintPlace place = host::PlaceHint(fit, c.outW, c.outH, 529, 11);
        EXPECT_EQ(place.text, c.text) << c.what << ": got " << place.text.x << "," << place.text.y
                                      << " " << place.text.w << "x" << place.text.h;
        EXPECT_EQ(place.overPicture, c.overPicture) << c.what;
        if (c.overPicture) {
            EXPECT_EQ(place.band, (Rect{c.text.x - 4, c.text.y - 4, c.text.w + 8, c.text.h + 8}))
                << c.what << ": the band darkens only what is around the text";
        }
    }
    const host::Rect tiny = host::FitScreen(640, 480, 320, 240);
    EXPECT_EQ(host::PlaceHint(tiny, 320, 240, 529, 11).text.w, 0) << "no room: no hint";
}

TEST(BitmapFontTest, WhiteInkInABlackEdgeAndBlanksForWhatItLacks) {
    const host::TextPicture text = host::DrawText("Il");
    ASSERT_EQ(text.width, 13);
    ASSERT_EQ(text.height, 11);
    auto at = [&](int x, int y) { return text.argb[static_cast<size_t>(y) * text.width + x]; };
    // 'I': its top bar at row 1, columns 2 to 4; nothing touches the corner.
    EXPECT_EQ(at(2, 1), 0xFFFFFFFFu);
    EXPECT_EQ(at(3, 4), 0xFFFFFFFFu);
    EXPECT_EQ(at(1, 0), 0xFF000000u) << "the edge above the bar";
    EXPECT_EQ(at(0, 10), 0u) << "transparent away from the ink";
    size_t ink = 0;
    for (uint32_t p : text.argb) ink += p == 0xFFFFFFFFu;
    EXPECT_EQ(ink, 11u + 10u) << "'I' has 11 pixels of ink, 'l' 10";
    const host::TextPicture blank = host::DrawText("\x7f\xe2");
    for (uint32_t p : blank.argb) EXPECT_EQ(p, 0u);
    // Every character of the hint is in the font.
    for (const char* c = host::kScreenKeysHint; *c; ++c) {
        const host::TextPicture one = host::DrawText(std::string(1, *c));
        size_t lit = 0;
        for (uint32_t p : one.argb) lit += p == 0xFFFFFFFFu;
        EXPECT_TRUE(*c == ' ' || lit > 0) << "'" << *c << "' is missing from the font";
    }
}

TEST(ScanOutChoiceTest, SoftwareRenderersAreKnownByTheirRasteriser) {
    struct Case {
        const char* name;
        uint32_t flags;
        const char* gl;
        bool software;
    };
    const Case cases[] = {
        {"software", SDL_RENDERER_SOFTWARE, nullptr, true},
        {"software", 0, nullptr, true},
        {"opengl", SDL_RENDERER_ACCELERATED, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"opengles2", SDL_RENDERER_ACCELERATED, "softpipe", true},
        {"opengl", SDL_RENDERER_ACCELERATED, "Software Rasterizer (swrast)", true},
        {"opengl", SDL_RENDERER_ACCELERATED, "AMD Radeon RX 6600 (radeonsi, navi23)", false},
        {"opengl", SDL_RENDERER_ACCELERATED, nullptr, false},
        // Only an OpenGL renderer's GL_RENDERER speaks for it.
        {"direct3d", SDL_RENDERER_ACCELERATED, "llvmpipe", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::RendersInSoftware(c.name, c.flags, c.gl), c.software)
            << c.name << " on " << (c.gl ? c.gl : "(none)");
    }
}

TEST(ScanOutChoiceTest, TheOverrideTakesAutoTextureOrSoftware) {
    using host::ScanOutAsk;
    const std::pair<const char*, ScanOutAsk> good[] = {{nullptr, ScanOutAsk::kAuto},
                                                       {"", ScanOutAsk::kAuto},
                                                       {"auto", ScanOutAsk::kAuto},
                                                       {"texture", ScanOutAsk::kTexture},
                                                       {"software", ScanOutAsk::kSurface}};
    for (const auto& [value, want] : good) {
        ScanOutAsk ask = ScanOutAsk::kTexture;
        std::string why;
        EXPECT_TRUE(host::ParseScanOutAsk(value, &ask, &why)) << (value ? value : "(unset)");
        EXPECT_EQ(ask, want) << (value ? value : "(unset)");
    }
    ScanOutAsk ask = ScanOutAsk::kAuto;
    std::string why;
    EXPECT_FALSE(host::ParseScanOutAsk("Software", &ask, &why));
    EXPECT_EQ(why, "EMBREL_SCANOUT is 'Software'; it takes auto, texture or software");
}

}  // namespace
