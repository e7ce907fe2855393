// The folders the sdl host writes to: the pictures folder (user-dirs.dirs
// read as text, never as shell) and the host's settings file.
#include "host/sdl/user_dirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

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

}  // namespace
