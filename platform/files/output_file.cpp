#include "files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "files/quit_signal.h"
#include "files/temp_files.h"

namespace files {
namespace {

std::string DirOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A FIFO opens for writing once a reader has it open: until then the open
// is tried again, so that a quit signal ends the wait where a blocking
// open would not return.
int OpenFifo(const std::string& path, std::string* reason) {
    constexpr int64_t kRetry = 50'000'000;  // 50 ms
    for (;;) {
        const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            // Written as any file from here on: a full pipe waits for its reader.
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            return fd;
        }
        if (errno != ENXIO) {
            *reason = std::strerror(errno);
            return -1;
        }
        if (WaitUnlessQuit(kRetry)) {
            *reason = "no reader opened it before the run was ended";
            return -1;
        }
    }
}

}  // namespace

std::string FollowLinks(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        char link[PATH_MAX];
        const ssize_t n = readlink(current.c_str(), link, sizeof link - 1);
        if (n < 0) return current;
        link[n] = '\0';
        current = link[0] == '/' ? std::string(link) : DirOf(current) + "/" + link;
    }
    return current;
}

bool MakeFolders(const std::string& folder, std::string* reason) {
    for (size_t slash = 0; slash != std::string::npos;) {
        slash = folder.find('/', slash + 1);
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            *reason = std::strerror(errno);
            return false;
        }
    }
    struct stat st;
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        *reason = std::strerror(ENOTDIR);
        return false;
    }
    return true;
}

bool WriteWholeFile(const std::string& path, const std::string& text, std::string* reason) {
    const std::string target = FollowLinks(path);
    const size_t slash = target.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(target.substr(0, slash), reason))
        return false;
    OutputFile out;
    const int fd = out.Open(target, reason);
    if (fd < 0) return false;
    bool ok = true;
    for (size_t done = 0; ok && done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok)
            done += static_cast<size_t>(n);
        else
            *reason = std::strerror(errno);
    }
    if (close(fd) != 0 && ok) {
        ok = false;
        *reason = std::strerror(errno);
    }
    return ok && out.Commit(reason);  // the temporary goes with `out` otherwise
}

int OutputFile::Open(const std::string& path, std::string* reason) {
    Abandon();
    target_ = FollowLinks(path);
    struct stat st;
    const bool exists = stat(target_.c_str(), &st) == 0;
    inPlace_ = exists && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
    if (inPlace_) {
        if (S_ISFIFO(st.st_mode)) return OpenFifo(target_, reason);
        const int fd = open(target_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) *reason = std::strerror(errno);
        return fd;
    }
    if (exists && S_ISDIR(st.st_mode)) {
        *reason = std::strerror(EISDIR);
        return -1;
    }
    // Hidden and unique in the target's folder, so the rename stays on one
    // file system and nothing that lists the folder takes it for a result.
    static std::atomic<unsigned> counter{0};
    const std::string stem =
        DirOf(target_) + "/." + BaseOf(target_) + ".tmp" + std::to_string(getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temp = stem + std::to_string(counter++);
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            *reason = std::strerror(errno);
            return -1;
        }
        // A replaced file keeps its permissions.
        if (exists) fchmod(fd, st.st_mode & 07777);
        temp_ = temp;
        slot_ = RememberTempFile(temp_.c_str());
        return fd;
    }
    *reason = std::strerror(EEXIST);
    return -1;
}

bool OutputFile::Commit(std::string* reason) {
    if (temp_.empty()) return true;
    if (rename(temp_.c_str(), target_.c_str()) != 0) {
        *reason = std::strerror(errno);
        Abandon();
        return false;
    }
    ForgetTempFile(slot_);
    slot_ = -1;
    temp_.clear();
    return true;
}

bool OutputFile::CommitNew(std::string* reason) {
    if (temp_.empty()) return true;
#ifdef RENAME_NOREPLACE
    int moved = renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE);
#else
    // No such rename in this C library (the browser's).
    int moved = -1;
    errno = ENOSYS;
#endif
    if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without the no-replace rename: a hard link fails
        // just as well on an existing name.
        moved = link(temp_.c_str(), target_.c_str());
        if (moved == 0) unlink(temp_.c_str());
    }
    if (moved != 0) {
        const int code = errno;
        *reason = std::strerror(code);
        Abandon();
        errno = code;  // EEXIST tells the caller to take another name
        return false;
    }
    ForgetTempFile(slot_);
    slot_ = -1;
    temp_.clear();
    return true;
}

void OutputFile::Abandon() {
    if (temp_.empty()) return;
    unlink(temp_.c_str());
    ForgetTempFile(slot_);
    slot_ = -1;
    temp_.clear();
}

}  // namespace files
