// A file written so that no reader ever finds half of it under its name: a
// regular file (or a new one) is written under a temporary name in its own
// folder and renamed onto its name when complete; anything else (a FIFO, a
// pipe, a device) is written in place. Symbolic links are followed where
// the kernel would follow them (FollowLinks): the file they name is the one
// replaced. An existing file is replaced only where its user may write it,
// as a shell's `>` would.
//
// The temporary is locked while it is written (temp_files.h), so that a
// later run can tell one whose writer was killed and remove it.
#pragma once

#include <string>

namespace files {

// Which regular file a path names, so that a later look can tell whether
// another took its place.
struct FileIdentity {
    bool exists = false;
    unsigned long long device = 0, inode = 0;
};
// The regular file at the end of `path`'s links (as Open would follow
// them); `exists` false for nothing, or for anything else.
FileIdentity IdentifyFile(const std::string& path);

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() { Abandon(); }

    // Opens for writing (a FIFO once it has a reader: a quit signal ends
    // that wait); the descriptor is the caller's to close. -1 and
    // `reason` (strerror text, or why a link is not followed) on failure.
    int Open(const std::string& path, std::string* reason);
    // Whether the target is written in place (it is not a regular file).
    bool InPlace() const { return inPlace_; }
    // Once the caller closed the descriptor: puts the file under its name.
    bool Commit(std::string* reason);
    // As Commit, but only where nothing has that name yet: never over an
    // existing file (then false with errno EEXIST, nothing left behind).
    bool CommitNew(std::string* reason);
    // As Commit where the name still holds `before` (the file that had it
    // when the writing began: replaced) or nothing; where another file took
    // it since, under the first free of NAME-2.EXT, NAME-3.EXT ... in its
    // folder instead, never over a file. `movedTo` gets that other path,
    // "" where the file went under its own name.
    bool CommitUnlessTaken(const FileIdentity& before, std::string* movedTo, std::string* reason);
    // Removes what was written under the temporary name (a target written
    // in place keeps what it got). Nothing happens after a Commit.
    void Abandon();

private:
    int RenameNew(const std::string& to);
    void Done();

    std::string target_;  // the file at the end of the links
    std::string temp_;    // empty: nothing to rename or remove
    int slot_ = -1;       // for removal by a second quit signal
    int lockFd_ = -1;     // holds the temporary's lock until the rename
    bool inPlace_ = false;
};

// Why a link is not followed: it lies in a folder anyone may write to whose
// sticky bit keeps each one's entries their own (/tmp), and neither this
// user nor the folder's owner made it. Another user could point it at any
// file of ours, so it is left alone, as the kernel's fs.protected_symlinks
// would leave it.
inline constexpr char kSharedFolderLink[] =
    "it is a link in a shared folder that another user owns";

// `path` with every symbolic link along its last component followed (the
// file that writing through it would change) into `target`. Each link is
// followed only where the kernel's rule for shared folders allows it (not
// in a sticky world-writable folder, unless its owner is this user or the
// folder's owner): false with `reason` for one that is not, or after 40
// links.
bool FollowLinks(const std::string& path, std::string* target, std::string* reason);

// Makes `folder` and the folders above it; false and `reason` (strerror
// text) when it cannot.
bool MakeFolders(const std::string& folder, std::string* reason);

// `text` as the whole of the file at `path` (through its links), its folder
// made when missing: all of it or, on failure, the file as it was. False
// and `reason` when it cannot be written.
bool WriteWholeFile(const std::string& path, const std::string& text, std::string* reason);

}  // namespace files
