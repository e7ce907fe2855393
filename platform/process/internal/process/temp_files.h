// The temporary files being written (OutputFile's, ".NAME.tmpPID.N" beside
// their target): kept where a signal handler can reach them, so a process
// ended by a signal before it renamed or removed one leaves nothing behind;
// locked while they are written, so that what a process killed outright
// left is told apart from what a live one writes, and removed by the next
// run that writes into that folder.
#pragma once

#include <string>

namespace process {

// Returns a slot for ForgetTempFile, or -1 when every slot is taken (the
// file is then only left behind on such an end).
int RememberTempFile(const char* path);
void ForgetTempFile(int slot);
// Removes every file remembered now. Safe in a signal handler.
void RemoveTempFiles();

// Whether `name` has the form of a temporary's name.
bool IsTempName(const std::string& name);

enum class TempLock {
    kLocked,   // held while `fd`'s open file description is
    kTaken,    // someone holds a lock on it already
    kNoLocks,  // the file system keeps no locks: written unlocked
};
// Locks the temporary just made on `fd` for as long as its writer holds it.
TempLock LockTempFile(int fd);

// Once a process: removes from `folder` the temporaries whose writer is
// gone (each a regular file of this user's that nobody holds locked; never
// a link, never another user's file), with one line on stderr naming them.
void RemoveLeftTempFiles(const std::string& folder);

}  // namespace process
