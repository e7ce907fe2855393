// Closed standard descriptors are opened on /dev/null before the run opens
// anything; open ones are left alone. Each case in a child of its own, whose
// descriptors it may close.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <initializer_list>

#include "standard_descriptors.h"

namespace {

bool IsDevNull(int fd) {
    struct stat got, null;
    return fstat(fd, &got) == 0 && stat("/dev/null", &null) == 0 && S_ISCHR(got.st_mode) &&
           got.st_rdev == null.st_rdev;
}

int AccessOf(int fd) {
    return fcntl(fd, F_GETFL) & O_ACCMODE;
}

// Runs `check` in a child with the descriptors `closed` closed and fd 1
// kept on a pipe's write end when it stays open; the child's exit status is
// the number of the first failed check.
int InChild(std::initializer_list<int> closed, int (*check)(int keptInode)) {
    const pid_t child = fork();
    if (child == 0) {
        struct stat kept;
        fstat(1, &kept);
        for (int fd : closed) close(fd);
        if (!embrel::OpenClosedStandardDescriptors()) _exit(100);
        _exit(check(static_cast<int>(kept.st_ino)));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

TEST(StandardDescriptorsTest, EachClosedOneIsOpenedOnDevNullTheWayItIsUsed) {
    EXPECT_EQ(InChild({0, 1, 2},
                      [](int) {
                          if (!IsDevNull(0) || AccessOf(0) != O_RDONLY) return 1;
                          if (!IsDevNull(1) || AccessOf(1) != O_WRONLY) return 2;
                          if (!IsDevNull(2) || AccessOf(2) != O_WRONLY) return 3;
                          // The next file takes the next number, not a standard one.
                          const int next = open("/dev/null", O_RDONLY);
                          return next > 2 ? 0 : 4;
                      }),
              0);
}

TEST(StandardDescriptorsTest, OneClosedAmongOpenOnesLeavesTheOpenOnesAlone) {
    EXPECT_EQ(InChild({2},
                      [](int keptInode) {
                          struct stat out;
                          if (fstat(1, &out) != 0 || static_cast<int>(out.st_ino) != keptInode)
                              return 1;
                          return IsDevNull(2) && AccessOf(2) == O_WRONLY ? 0 : 2;
                      }),
              0);
    EXPECT_EQ(InChild({0},
                      [](int keptInode) {
                          struct stat out;
                          if (fstat(1, &out) != 0 || static_cast<int>(out.st_ino) != keptInode)
                              return 1;
                          return IsDevNull(0) && AccessOf(0) == O_RDONLY ? 0 : 2;
                      }),
              0);
}

}  // namespace
