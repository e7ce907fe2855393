// Files written whole: a commit that must not replace what is there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/output_file.h"
#include "support/temp_dir.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteAndCommitNew(const std::string& path, const std::string& text, std::string* reason) {
    files::OutputFile out;
    const int fd = out.Open(path, reason);
    if (fd < 0) return false;
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return close(fd) == 0 && written && out.CommitNew(reason);
}

TEST(OutputFileTest, CommitNewPutsANewFileInPlaceButNeverOverAnother) {
    test_support::TempDir dir;
    std::string reason;
    ASSERT_TRUE(WriteAndCommitNew(dir / "shot.png", "first", &reason)) << reason;
    EXPECT_EQ(Read(dir / "shot.png"), "first");

    EXPECT_FALSE(WriteAndCommitNew(dir / "shot.png", "second", &reason));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(reason, std::strerror(EEXIST));
    EXPECT_EQ(Read(dir / "shot.png"), "first") << "the file that was there is kept";
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "shot.png") << "a temporary was left behind";
    }
    EXPECT_EQ(files, 1u);
}

// A temporary name is longer than its file's; for a name near the folder's
// limit of 255 bytes it is cut, never past a character's start, so that
// every name that fits can be written, the whole way and the new way.
TEST(OutputFileTest, ANameAtTheLengthLimitIsWrittenUnderATemporaryThatFits) {
    test_support::TempDir dir;
    const std::string e = "\xC3\xA9";  // two bytes
    const struct {
        const char* what;
        std::string name;
    } cases[] = {
        {"short", "run.gif"},
        {"243 bytes", std::string(239, 'a') + ".gif"},
        {"244 bytes", std::string(240, 'a') + ".gif"},
        {"250 bytes", std::string(246, 'a') + ".gif"},
        {"255 bytes", std::string(251, 'a') + ".gif"},
        {"255 bytes of two-byte characters",
         [&] {
             std::string n;
             while (n.size() < 250) n += e;
             return n + "a.gif";
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.name.size(), 255u);
        const std::string path = dir / c.name;
        std::string reason;
        EXPECT_TRUE(files::WriteWholeFile(path, "whole", &reason)) << reason;
        EXPECT_EQ(Read(path), "whole");

        files::OutputFile out;
        const int fd = out.Open(path, &reason);
        ASSERT_GE(fd, 0) << reason;
        // While it is written: one hidden file beside it, a whole UTF-8 name.
        std::string temp;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name != c.name) temp = name;
        }
        ASSERT_FALSE(temp.empty());
        EXPECT_EQ(temp[0], '.');
        EXPECT_LE(temp.size(), 255u);
        EXPECT_NE(temp.find(".tmp"), std::string::npos) << temp;
        const size_t cut = temp.find(".tmp");
        EXPECT_EQ(c.name.compare(0, cut - 1, temp, 1, cut - 1), 0) << "not the name's start";
        EXPECT_NE(static_cast<unsigned char>(c.name[cut - 1]) & 0xC0, 0x80)
            << "cut inside a character";
        EXPECT_EQ(write(fd, "new", 3), 3);
        EXPECT_EQ(close(fd), 0);
        EXPECT_TRUE(out.Commit(&reason)) << reason;
        EXPECT_EQ(Read(path), "new");

        files::OutputFile again;
        const int fd2 = again.Open(path, &reason);
        ASSERT_GE(fd2, 0) << reason;
        EXPECT_EQ(close(fd2), 0);
        EXPECT_FALSE(again.CommitNew(&reason)) << "over an existing file";
        EXPECT_EQ(reason, std::strerror(EEXIST));
        std::filesystem::remove(path);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "a temporary was left behind";
}

}  // namespace
