#include "process/temp_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

namespace process {
namespace {

// Fixed storage, so the handler reads no memory that may be freed under it.
// Only the main thread fills it.
constexpr int kTempSlots = 8;
char g_tempPaths[kTempSlots][PATH_MAX];
std::atomic<bool> g_tempUsed[kTempSlots];

bool Digits(const std::string& text, size_t begin, size_t end) {
    if (begin >= end) return false;
    for (size_t i = begin; i < end; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

#ifdef F_OFD_SETLK
// The lock is the open file description's (F_OFD_SETLK), not the process's
// (F_SETLK): a process's record locks do not stop the same process, so a
// run would take its own video's temporary for a dead one, and they go at
// the close of any descriptor of the file, such as the one a look at it
// opens. An open file description's lock conflicts with every other
// description's, and lasts while any descriptor of it is open.
bool Lock(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;  // the whole file
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes `name` in the folder `dirFd` when it is a temporary whose writer
// is gone: a regular file (never a link: it is not followed) of this user's
// that no writer holds locked. The lock is held over the removal.
bool RemoveIfLeft(int dirFd, const char* name) {
    struct stat named;
    if (fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
        named.st_uid != geteuid())
        return false;
    const int fd = openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat opened, again;
    const bool left = fstat(fd, &opened) == 0 && SameFile(opened, named) && Lock(fd, F_RDLCK) &&
                      fstatat(dirFd, name, &again, AT_SYMLINK_NOFOLLOW) == 0 &&
                      SameFile(again, opened);
    const bool removed = left && unlinkat(dirFd, name, 0) == 0;
    close(fd);
    return removed;
}
#endif

}  // namespace

int RememberTempFile(const char* path) {
    // Only the main thread writes here; the handler only reads.
    if (std::strlen(path) >= PATH_MAX) return -1;
    for (int i = 0; i < kTempSlots; ++i) {
        if (g_tempUsed[i].load(std::memory_order_relaxed)) continue;
        std::strcpy(g_tempPaths[i], path);
        g_tempUsed[i].store(true, std::memory_order_release);
        return i;
    }
    return -1;
}

void ForgetTempFile(int slot) {
    if (slot >= 0 && slot < kTempSlots) g_tempUsed[slot].store(false, std::memory_order_release);
}

void RemoveTempFiles() {
    for (int i = 0; i < kTempSlots; ++i) {
        if (g_tempUsed[i].load(std::memory_order_acquire)) unlink(g_tempPaths[i]);
    }
}

bool IsTempName(const std::string& name) {
    // "." NAME ".tmp" PID "." N, NAME possibly cut to nothing.
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || !Digits(name, dot + 1, name.size())) return false;
    size_t pid = dot;
    while (pid > 0 && std::isdigit(static_cast<unsigned char>(name[pid - 1]))) --pid;
    return pid < dot && pid >= 5 && name.compare(pid - 4, 4, ".tmp") == 0 && name[0] == '.';
}

TempLock LockTempFile(int fd) {
#ifdef F_OFD_SETLK
    if (Lock(fd, F_WRLCK)) return TempLock::kLocked;
    if (errno == EAGAIN || errno == EACCES) return TempLock::kTaken;
#else
    (void)fd;
#endif
    return TempLock::kNoLocks;
}

void RemoveLeftTempFiles(const std::string& folder) {
#ifdef F_OFD_SETLK
    // Once a folder: a set of frames writes many files into one. Never
    // destroyed: the settings are saved from static destructors too.
    static std::mutex* const mutex = new std::mutex;
    static std::set<std::string>* const looked = new std::set<std::string>;
    {
        const std::lock_guard<std::mutex> hold(*mutex);
        if (!looked->insert(folder).second) return;
    }
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> removed;
    while (const dirent* entry = readdir(dir)) {
        if (IsTempName(entry->d_name) && RemoveIfLeft(dirfd(dir), entry->d_name))
            removed.push_back(entry->d_name);
    }
    closedir(dir);
    if (removed.empty()) return;
    std::string names;
    for (const std::string& name : removed) names += (names.empty() ? "" : ", ") + name;
    if (removed.size() == 1) {
        std::fprintf(stderr, "embrel: removed %s in %s, left unfinished by a run that was ended\n",
                     names.c_str(), folder.c_str());
    } else {
        std::fprintf(stderr,
                     "embrel: removed %zu files in %s, left unfinished by runs that were ended: "
                     "%s\n",
                     removed.size(), folder.c_str(), names.c_str());
    }
#else
    (void)folder;
#endif
}

}  // namespace process
