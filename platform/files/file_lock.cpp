#include "files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "files/output_file.h"
#include "process/quit_signal.h"

namespace files {
namespace {

// Nanoseconds, so that the wait lasts its whole bound (whole milliseconds
// would end it up to one early).
[[maybe_unused]] long long NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

FileLock::Result FileLock::Lock(const std::string& path, int waitMs, std::string* reason) {
    Release();
#ifdef __EMSCRIPTEN__
    // A page's files are its own (no other run shares them), and its C
    // library has no flock.
    (void)path;
    (void)waitMs;
    *reason = "no other run shares the browser's files";
    return Result::kNoLock;
#else
    const std::string lockPath = path + ".lock";
    const size_t slash = lockPath.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(lockPath.substr(0, slash), reason))
        return Result::kNoLock;
    // Never through a link: the lock file is made beside its file, nowhere else.
    const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        const int error = errno;
        struct stat st;
        if (lstat(lockPath.c_str(), &st) != 0) {
            // Nothing there, and none can be made: neither can the file.
            *reason = std::strerror(error);
            return Result::kNoLock;
        }
        *reason = lockPath + " cannot be opened: " +
                  (S_ISLNK(st.st_mode)   ? std::string("it is a symbolic link")
                   : S_ISDIR(st.st_mode) ? std::string("it is a folder")
                                         : std::string(std::strerror(error)));
        return Result::kCannotOpen;
    }
    // A short poll rather than a blocking flock, so that the wait stays
    // bounded and a run asked to end is not held in it. A run already
    // ending for a signal (the save at its end) waits the bound as any.
    const long long deadline = NowNs() + static_cast<long long>(waitMs) * 1'000'000;
    const bool ending = process::QuitSignalled();
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return Result::kLocked;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // A file system without locks: nothing to wait for.
            *reason = std::strerror(errno);
            close(fd);
            return Result::kNoLock;
        }
        if (NowNs() >= deadline) break;
        constexpr int64_t kRetry = 10'000'000;  // 10 ms
        if (ending) {
            const timespec pause{0, kRetry};
            nanosleep(&pause, nullptr);
        } else if (process::WaitUnlessQuit(kRetry)) {
            close(fd);
            *reason = "the run was asked to end while another run held its lock " + lockPath;
            return Result::kTimedOut;
        }
    }
    close(fd);
    *reason = "another run held its lock " + lockPath + " for " + std::to_string(waitMs / 1000) +
              " seconds";
    return Result::kTimedOut;
#endif
}

void FileLock::Release() {
    if (fd_ < 0) return;
    close(fd_);  // the lock goes with the descriptor
    fd_ = -1;
}

}  // namespace files
