// The folders the sdl host writes to: the pictures and videos folders
// (user-dirs.dirs read as text, never as shell) and the host's settings file.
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

// Each folder from its own variable and line, never the other's: a
// user-dirs.dirs that sets both, and the variable of one set at a time.
TEST(UserDirsTest, PicturesAndVideosFoldersAsXdgUserDirFindsThem) {
    struct Folder {
        const char* variable;
        std::string (*find)();
        const char* fallback;  // under the home
        const char* line;      // in user-dirs.dirs, under the home
        const char* other;     // the other folder's variable
    };
    const Folder folders[] = {
        {"XDG_PICTURES_DIR", host::PicturesFolder, "/Pictures", "/Bilder", "XDG_VIDEOS_DIR"},
        {"XDG_VIDEOS_DIR", host::VideosFolder, "/Videos", "/Filme", "XDG_PICTURES_DIR"},
    };
    for (const Folder& f : folders) {
        SCOPED_TRACE(f.variable);
        test_support::TempDir dir;
        const std::string home = dir / "home", config = dir / "config";
        std::filesystem::create_directories(config);
        test_support::ScopedEnv env;
        env.Set("HOME", home.c_str());
        env.Set("XDG_CONFIG_HOME", config.c_str());
        env.Set("XDG_PICTURES_DIR", nullptr);
        env.Set("XDG_VIDEOS_DIR", nullptr);
        EXPECT_EQ(f.find(), home + f.fallback) << "no user-dirs.dirs";
        std::ofstream(config + "/user-dirs.dirs")
            << "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Old\"\n"
               "XDG_VIDEOS_DIR=\"$HOME/Old\"\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
               "XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_VIDEOS_DIR=\"$HOME/Filme\"\n";
        EXPECT_EQ(f.find(), home + f.line) << "the last line that sets it";
        env.Set(f.other, "/elsewhere");
        EXPECT_EQ(f.find(), home + f.line) << "the other folder's variable";
        env.Set(f.variable, "relative");
        EXPECT_EQ(f.find(), home + f.line) << "a relative variable is ignored";
        env.Set(f.variable, "/shots/");
        EXPECT_EQ(f.find(), "/shots");
        env.Set(f.variable, nullptr);
        env.Set("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(f.find(), home + f.fallback) << "~/.config has no user-dirs.dirs";
        env.Set("HOME", nullptr);
        EXPECT_EQ(f.find(), "");
    }
}

TEST(UserDirsTest, HostSettingsBesideTheProgramsProfile) {
    test_support::TempDir dir;
    const std::string home = dir / "home", config = dir / "config";
    test_support::ScopedEnv env;
    env.Set("HOME", home.c_str());
    env.Set("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(host::HostSettingsPath(), home + "/.config/Embrel/host.ini");
    env.Set("XDG_CONFIG_HOME", config.c_str());
    EXPECT_EQ(host::HostSettingsPath(), config + "/Embrel/host.ini");
    env.Set("HOME", nullptr);
    env.Set("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(host::HostSettingsPath(), "");
}

}  // namespace
