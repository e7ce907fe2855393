// The tests' temporary folder: everything in it goes with it, unreadable
// parts included, and nothing outside it changes, whatever links in it
// point at.
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

TEST(TempDirTest, GoesWithEverythingInItAndChangesNothingItsLinksPointAt) {
    test_support::TempDir outside;
    const std::string file = outside / "file", folder = outside / "folder";
    std::ofstream(file) << "kept";
    ASSERT_EQ(chmod(file.c_str(), 0604), 0);
    fs::create_directories(folder);
    std::ofstream(folder + "/inner") << "kept";
    ASSERT_EQ(chmod((folder + "/inner").c_str(), 0400), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0500), 0);

    const mode_t device = ModeOf("/dev/full");
    std::string gone;
    {
        test_support::TempDir dir;
        ASSERT_FALSE(dir.path().empty());
        gone = dir.path();
        fs::create_symlink(file, dir / "to-file");
        fs::create_symlink(folder, dir / "to-folder");
        // What a recording test leaves: a link to a device anyone may write.
        fs::create_symlink("/dev/full", dir / "full.gif");
        // Parts it must open up to remove: a folder nobody may enter, a file
        // nobody may read, in a folder nobody may write.
        fs::create_directories(dir / "shut/deeper");
        std::ofstream(dir / "shut/deeper/f") << "x";
        ASSERT_EQ(chmod((dir / "shut/deeper/f").c_str(), 0), 0);
        ASSERT_EQ(chmod((dir / "shut/deeper").c_str(), 0), 0);
        ASSERT_EQ(chmod((dir / "shut").c_str(), 0500), 0);
        fs::create_directories(dir / "shut2");
        fs::create_symlink(folder, dir / "shut2/to-folder");
        ASSERT_EQ(chmod((dir / "shut2").c_str(), 0), 0);
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(gone))) << "the folder is still there";
    EXPECT_EQ(ModeOf(file), 0604u);
    EXPECT_EQ(ModeOf(folder), 0500u);
    EXPECT_EQ(ModeOf(folder + "/inner"), 0400u);
    EXPECT_EQ(ModeOf("/dev/full"), device) << "a device a link pointed at";
    EXPECT_TRUE(fs::exists(folder + "/inner"));
    ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
}

}  // namespace
