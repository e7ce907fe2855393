// Where the configuration files live and how one is read: the rules the
// framework's profile and the host's settings share.
#include "files/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files/output_file.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using Status = files::SmallFile::Status;

TEST(ConfigFileTest, TheFolderIsAnAbsoluteXdgConfigHomeElseDotConfigInTheHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* want;
    };
    const Case cases[] = {
        {"/x/config", "/home/u", "/x/config"},
        {"/x/config//", "/home/u", "/x/config"},
        {"relative", "/home/u", "/home/u/.config"},
        {"", "/home/u/", "/home/u/.config"},
        {nullptr, "/home/u", "/home/u/.config"},
        {nullptr, "home/u", ""},
        {nullptr, nullptr, ""},
    };
    test_support::ScopedEnv env;
    for (const Case& c : cases) {
        env.Set("XDG_CONFIG_HOME", c.xdg);
        env.Set("HOME", c.home);
        const std::string what =
            std::string(c.xdg ? c.xdg : "(unset)") + ", " + (c.home ? c.home : "(unset)");
        EXPECT_EQ(files::ConfigHome(), c.want) << what;
        EXPECT_EQ(files::ConfigFolder("Embrel"), *c.want ? std::string(c.want) + "/Embrel" : "")
            << what;
    }
}

TEST(ConfigFileTest, ASmallFileIsReadWholeAndAnythingElseIsSaidWhy) {
    test_support::TempDir dir;
    std::ofstream(dir / "host.ini") << "[Screen]\nFullScreen=1\n";
    std::ofstream(dir / "full.ini") << std::string(1024, ';');
    std::ofstream(dir / "big.ini") << std::string(1025, ';');
    std::filesystem::create_directories(dir / "folder.ini");
    std::filesystem::create_symlink("host.ini", dir / "link.ini");
    struct Case {
        std::string name;
        Status status;
        const char* problem;
    };
    const Case cases[] = {
        {"host.ini", Status::kRead, ""},
        {"link.ini", Status::kRead, ""},
        {"full.ini", Status::kRead, ""},
        {"missing.ini", Status::kMissing, ""},
        {"big.ini", Status::kRefused, "it is larger than 1 KiB"},
        {"folder.ini", Status::kRefused, "it is not a regular file"},
        {"host.ini/x.ini", Status::kCannotLook, "Not a directory"},
    };
    for (const Case& c : cases) {
        const files::SmallFile file = files::ReadSmallFile(dir / c.name, 1024);
        EXPECT_EQ(file.status, c.status) << c.name;
        EXPECT_EQ(file.problem, c.problem) << c.name;
    }
    EXPECT_EQ(files::ReadSmallFile(dir / "link.ini", 1024).text, "[Screen]\nFullScreen=1\n");
    EXPECT_EQ(files::ReadSmallFile(dir / "big.ini", 1 << 20).status, Status::kRead);
    EXPECT_EQ(files::ReadSmallFile(dir / "big.ini", 64).problem, "it is larger than 64 bytes");
    if (geteuid() != 0) {  // root reads anything
        chmod((dir / "host.ini").c_str(), 0);
        const files::SmallFile locked = files::ReadSmallFile(dir / "host.ini", 1024);
        EXPECT_EQ(locked.status, Status::kRefused);
        EXPECT_EQ(locked.problem, "it cannot be read");
    }
}

TEST(ConfigFileTest, TrimTakesBlanksOffBothEndsOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},     {" \t\r", ""}, {"a", "a"}, {"  key = v \r", "key = v"}, {"\tx\ty\t", "x\ty"},
        {"\n", "\n"},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(files::Trim(text), want) << text;
}

TEST(WholeFileTest, WrittenWholeThroughItsLinksInAFolderMadeForIt) {
    test_support::TempDir dir;
    std::string reason;
    ASSERT_TRUE(files::WriteWholeFile(dir / "a/b/settings.ini", "one\n", &reason)) << reason;
    EXPECT_EQ(files::ReadSmallFile(dir / "a/b/settings.ini", 1024).text, "one\n");

    std::filesystem::create_symlink("a/b/settings.ini", dir / "link.ini");
    ASSERT_TRUE(files::WriteWholeFile(dir / "link.ini", "two\n", &reason)) << reason;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini")) << "the link is kept";
    EXPECT_EQ(files::ReadSmallFile(dir / "a/b/settings.ini", 1024).text, "two\n");
    size_t names = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "a/b")) {
        ++names;
        EXPECT_EQ(entry.path().filename(), "settings.ini") << "a temporary was left behind";
    }
    EXPECT_EQ(names, 1u);

    EXPECT_FALSE(files::WriteWholeFile(dir / "a/b/settings.ini/x.ini", "three\n", &reason));
    EXPECT_EQ(reason, "Not a directory");
    EXPECT_EQ(files::ReadSmallFile(dir / "a/b/settings.ini", 1024).text, "two\n");
}

}  // namespace
