// The one file of a recording (a GIF, a video), written through a buffer
// under OutputFile's rules: it appears under its name only when Close
// completes it, and a recording that cannot be completed says what became
// of what was written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/output_file.h"

namespace host {

class RecordingFile {
public:
    explicit RecordingFile(std::string path) : path_(std::move(path)) {}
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
    // Gives up: removes what was written under the temporary name (a FIFO
    // or a device keeps what it got) and returns `reason` with what became
    // of it, "REASON; the recording is incomplete ...", for Recorder::Fail.
    std::string Abandon(const std::string& reason);

private:
    bool Flush();
    bool Fail(int code);

    std::string path_;
    files::OutputFile out_;
    int fd_ = -1;
    bool seekable_ = false;
    std::vector<uint8_t> buffer_;
    std::string reason_;
};

}  // namespace host
