// A file written so that no reader ever finds half of it under its name: a
// regular file (or a new one) is written under a temporary name in its own
// folder and renamed onto its name when complete; anything else (a FIFO, a
// pipe, a device) is written in place. Symbolic links are followed: the
// file they name is the one replaced.
#pragma once

#include <string>

namespace files {

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() { Abandon(); }

    // Opens for writing (a FIFO once it has a reader: a quit signal ends
    // that wait); the descriptor is the caller's to close. -1 and
    // `reason` (strerror text) on failure.
    int Open(const std::string& path, std::string* reason);
    // Whether the target is written in place (it is not a regular file).
    bool InPlace() const { return inPlace_; }
    // Once the caller closed the descriptor: puts the file under its name.
    bool Commit(std::string* reason);
    // As Commit, but only where nothing has that name yet: never over an
    // existing file (then false with errno EEXIST, nothing left behind).
    bool CommitNew(std::string* reason);
    // Removes what was written under the temporary name (a target written
    // in place keeps what it got). Nothing happens after a Commit.
    void Abandon();

private:
    std::string target_;  // the file at the end of the links
    std::string temp_;    // empty: nothing to rename or remove
    int slot_ = -1;       // for removal by a second quit signal
    bool inPlace_ = false;
};

// `path` with every symbolic link along its last component followed (the
// file that writing through it would change). Stops after 40 links.
std::string FollowLinks(const std::string& path);

// Makes `folder` and the folders above it; false and `reason` (strerror
// text) when it cannot.
bool MakeFolders(const std::string& folder, std::string* reason);

// `text` as the whole of the file at `path` (through its links), its folder
// made when missing: all of it or, on failure, the file as it was. False
// and `reason` when it cannot be written.
bool WriteWholeFile(const std::string& path, const std::string& text, std::string* reason);

}  // namespace files
