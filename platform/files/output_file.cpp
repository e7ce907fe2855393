#include "files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "process/quit_signal.h"
#include "process/temp_files.h"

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
        const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            // Written as any file from here on: a full pipe waits for its reader.
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            return fd;
        }
        if (errno != ENXIO) {
            *reason = std::strerror(errno);
            return -1;
        }
        if (process::WaitUnlessQuit(kRetry)) {
            *reason = "no reader opened it before the run was ended";
            return -1;
        }
    }
}

// The longest name the folder `dir` holds.
size_t NameMax(const std::string& dir) {
    const long max = pathconf(dir.c_str(), _PC_NAME_MAX);
    return max > 0 ? static_cast<size_t>(max) : NAME_MAX;
}

// The temporary name for `base` in `dir`: "." + base + `tail`, with base
// cut (at a character's start) so that the name is no longer than the
// folder allows, nor the path longer than the target's where that is
// long, so that the temporary fits wherever the name itself does.

std::string TempName(const std::string& dir, const std::string& base, const std::string& tail) {
    size_t room = NameMax(dir);
    // PATH_MAX counts the terminating NUL; the target's own length fits.
    const size_t pathRoom = PATH_MAX - 2 - std::min<size_t>(dir.size(), PATH_MAX - 2);
    room = std::min(room, std::max(pathRoom, base.size()));
    size_t keep = base.size();
    if (1 + keep + tail.size() > room) {
        keep = room > 1 + tail.size() ? room - 1 - tail.size() : 0;
        while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
    }
    // Appended (so is NumberedName's): GCC 12 reads "." + std::string as an
    // overlapping copy.
    return std::string(".").append(base, 0, keep).append(tail);
}

// The kernel's rule for following a link (fs.protected_symlinks), for the
// links followed here by hand, whatever the machine's setting: the link at
// `link` (lstat as `st`) is followed unless it lies in a sticky
// world-writable folder and neither this user (the effective one, as the
// kernel takes the file-system one) nor the folder's owner owns it.
bool MayFollow(const std::string& link, const struct stat& st) {
    if (st.st_uid == geteuid()) return true;
    struct stat folder;
    if (stat(DirOf(link).c_str(), &folder) != 0) return false;
    const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !shared || folder.st_uid == st.st_uid;
}

// "DIR/STEM-N.EXT" for "DIR/STEM.EXT" (the extension after the name's last
// dot, none for a name that starts with its only dot), the stem cut at a
// character's start where the name would be longer than the folder holds.
std::string NumberedName(const std::string& path, int n) {
    const std::string dir = DirOf(path), base = BaseOf(path);
    const size_t dot = base.rfind('.');
    const size_t stemEnd = dot == std::string::npos || dot == 0 ? base.size() : dot;
    const std::string tail = std::string("-").append(std::to_string(n)).append(base, stemEnd);
    size_t keep = stemEnd;
    const size_t room = NameMax(dir);
    if (keep + tail.size() > room) {
        keep = room > tail.size() ? room - tail.size() : 0;
        while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
    }
    return (path.find('/') == std::string::npos ? "" : dir + "/") + base.substr(0, keep) + tail;
}

}  // namespace

bool FollowLinks(const std::string& path, std::string* target, std::string* reason) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            *target = current;
            return true;
        }
        if (!MayFollow(current, st)) {
            *reason = hops == 0 ? std::string(kSharedFolderLink)
                                : "it leads to " + current +
                                      ", a link in a shared folder that another user owns";
            return false;
        }
        char link[PATH_MAX];
        const ssize_t n = readlink(current.c_str(), link, sizeof link - 1);
        if (n < 0) {
            *target = current;
            return true;
        }
        link[n] = '\0';
        current = link[0] == '/' ? std::string(link) : DirOf(current) + "/" + link;
    }
    *reason = std::strerror(ELOOP);
    return false;
}

FileIdentity IdentifyFile(const std::string& path) {
    FileIdentity id;
    std::string target, ignored;
    struct stat st;
    if (FollowLinks(path, &target, &ignored) && lstat(target.c_str(), &st) == 0 &&
        S_ISREG(st.st_mode)) {
        id.exists = true;
        id.device = st.st_dev;
        id.inode = st.st_ino;
    }
    return id;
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
    std::string target;
    if (!FollowLinks(path, &target, reason)) return false;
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
    if (!FollowLinks(path, &target_, reason)) return -1;
    struct stat st;
    // Not through a link: one that appeared since the links were followed
    // is written in place below, where O_NOFOLLOW refuses it.
    const bool exists = lstat(target_.c_str(), &st) == 0;
    inPlace_ = exists && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
    if (inPlace_) {
        if (S_ISFIFO(st.st_mode)) return OpenFifo(target_, reason);
        const int fd = open(target_.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) *reason = std::strerror(errno);
        return fd;
    }
    if (exists && S_ISDIR(st.st_mode)) {
        *reason = std::strerror(EISDIR);
        return -1;
    }
    // The rename needs only the folder; a file the user may not write is
    // refused as a shell's `>` refuses it (root writes it, as there).
    if (exists && faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
        *reason = std::strerror(errno);
        return -1;
    }
    // Hidden and unique in the target's folder, so the rename stays on one
    // file system and nothing that lists the folder takes it for a result.
    static std::atomic<unsigned> counter{0};
    const std::string dir = DirOf(target_), base = BaseOf(target_);
    // A name the folder cannot hold is refused now, not at the rename.
    if (base.size() > NameMax(dir)) {
        *reason = std::strerror(ENAMETOOLONG);
        return -1;
    }
    process::RemoveLeftTempFiles(dir);
    const std::string stem = ".tmp" + std::to_string(getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temp = dir + "/" + TempName(dir, base, stem + std::to_string(counter++));
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            *reason = std::strerror(errno);
            return -1;
        }
        // Locked before anything is written. Another run's look for what
        // killed runs left may have held it, or removed it, before the lock:
        // the next name then.
        struct stat made, named;
        const process::TempLock lock = process::LockTempFile(fd);
        const bool ours = fstat(fd, &made) == 0 && lstat(temp.c_str(), &named) == 0 &&
                          made.st_dev == named.st_dev && made.st_ino == named.st_ino;
        if (lock == process::TempLock::kTaken || !ours) {
            if (ours) unlink(temp.c_str());
            close(fd);
            continue;
        }
        // A replaced file keeps its owner (where this user may give it,
        // as root replacing another's file may) and its permissions, as
        // one written in place would.
        if (exists) {
            [[maybe_unused]] const int given =
                fchown(fd, st.st_uid, st.st_gid);  // else this user's
            fchmod(fd, st.st_mode & 07777);
        }
        // The lock lasts while a descriptor of it is open: this one, past
        // the caller's close, until the rename.
        if (lock == process::TempLock::kLocked) lockFd_ = fcntl(fd, F_DUPFD_CLOEXEC, 0);
        temp_ = temp;
        slot_ = process::RememberTempFile(temp_.c_str());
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
    Done();
    return true;
}

// Moves the temporary to `to` where nothing has that name: 0, or errno
// (EEXIST where something has), the temporary left as it is.
int OutputFile::RenameNew(const std::string& to) {
#ifdef RENAME_NOREPLACE
    int moved = renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#else
    // No such rename in this C library (the browser's).
    int moved = -1;
    errno = ENOSYS;
#endif
    if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without the no-replace rename: a hard link fails
        // just as well on an existing name.
        moved = link(temp_.c_str(), to.c_str());
        if (moved == 0) unlink(temp_.c_str());
    }
    return moved == 0 ? 0 : errno;
}

bool OutputFile::CommitNew(std::string* reason) {
    if (temp_.empty()) return true;
    const int code = RenameNew(target_);
    if (code != 0) {
        *reason = std::strerror(code);
        Abandon();
        errno = code;  // EEXIST tells the caller to take another name
        return false;
    }
    Done();
    return true;
}

bool OutputFile::CommitUnlessTaken(const FileIdentity& before, std::string* movedTo,
                                   std::string* reason) {
    movedTo->clear();
    if (temp_.empty()) return true;
    struct stat st;
    if (before.exists && lstat(target_.c_str(), &st) == 0 && st.st_dev == before.device &&
        st.st_ino == before.inode)
        return Commit(reason);
    // Free names are taken by the rename itself, so two runs that end at
    // once never take the same one.
    constexpr int kNames = 10000;
    for (int n = 1; n <= kNames; ++n) {
        const std::string to = n == 1 ? target_ : NumberedName(target_, n);
        const int code = RenameNew(to);
        if (code == EEXIST) continue;
        if (code != 0) {
            *reason = std::strerror(code) + (n == 1 ? "" : " (" + to + ")");
            Abandon();
            return false;
        }
        if (n > 1) *movedTo = to;
        Done();
        return true;
    }
    *reason = "every name up to " + NumberedName(target_, kNames) + " is taken";
    Abandon();
    return false;
}

void OutputFile::Abandon() {
    if (temp_.empty()) return;
    unlink(temp_.c_str());
    Done();
}

void OutputFile::Done() {
    process::ForgetTempFile(slot_);
    slot_ = -1;
    temp_.clear();
    if (lockFd_ >= 0) close(lockFd_);
    lockFd_ = -1;
}

}  // namespace files
