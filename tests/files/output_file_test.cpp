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

}  // namespace
