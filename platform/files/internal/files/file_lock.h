// A file that several runs read, change and replace (the framework's
// profile, the host's settings) is changed under a lock: an flock on a
// lock file beside it, PATH.lock, held from the read to the rename, so
// each run sees what the one before it saved. The wait is bounded: a run
// that holds it for longer (stopped, or stuck on a slow disk) costs the
// others a few seconds, never their end.
#pragma once

#include <string>

namespace files {

class FileLock {
public:
    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { Release(); }

    enum class Result {
        kLocked,    // held until Release or the destructor
        kTimedOut,  // another holder kept it for the whole wait
        // Something is there under the lock file's name that cannot be
        // opened as one (a link, a folder): `reason` names it. The change
        // goes ahead unlocked, which the caller says, as after a timeout.
        kCannotOpen,
        kNoLock,  // the lock file cannot be made (`reason`): nothing to wait for
    };
    // Locks `path`.lock (its folder made when missing), waiting at most
    // `waitMs` milliseconds for another holder to let go.
    Result Lock(const std::string& path, int waitMs, std::string* reason);
    void Release();

private:
    int fd_ = -1;
};

// How long a settings file waits for another run's lock.
inline constexpr int kSettingsLockWaitMs = 5000;

}  // namespace files
