// The one file of a recording (a GIF, a video), written through a buffer
// under OutputFile's rules: it appears under its name only when Close
// completes it, and a recording that cannot be completed says what became
// of what was written. A file that had the name when the recording was made
// is replaced; one that took the name since is kept, and the recording goes
// under the next free name beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/output_file.h"

namespace host {

class RecordingFile {
public:
    explicit RecordingFile(std::string path)
        : path_(std::move(path)), before_(files::IdentifyFile(path_)) {}
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;
    ~RecordingFile();

    const std::string& Path() const { return path_; }

    // Opens for writing: false with `reason` (strerror text) on failure.
    bool Open(std::string* reason);
    // Whether the target can seek (a regular file; not a FIFO or a device).
    bool Seekable() const { return seekable_; }

    // Appends; false once a write has failed (Reason says why).
    bool Write(const void* data, size_t size);
    // Writes out the buffer and moves to `offset` as lseek(2) does; -1 on
    // failure.
    int64_t Seek(int64_t offset, int whence);
    // Why the last call failed.
    const std::string& Reason() const { return reason_; }

    // Writes out the rest, closes and puts the file under its name.
    bool Close();
    // Where Close put it: Path(), or the free name taken where another file
    // took that one meanwhile; "" before.
    const std::string& SavedAs() const { return savedAs_; }
    // Gives up: removes what was written under the temporary name (a FIFO
    // or a device keeps what it got) and returns `reason` with what became
    // of it, "REASON; the recording is incomplete ...", for Recorder::Fail.
    std::string Abandon(const std::string& reason);

private:
    bool Flush();
    bool Fail(int code);

    std::string path_;
    const files::FileIdentity before_;  // what had the name at the start
    files::OutputFile out_;
    int fd_ = -1;
    bool seekable_ = false;
    std::vector<uint8_t> buffer_;
    std::string reason_;
    std::string savedAs_;
};

}  // namespace host
