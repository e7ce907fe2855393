#include "recording_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {
namespace {

// Large enough that a frame goes out in a few system calls.
constexpr size_t kBufferSize = 256 * 1024;

}  // namespace

RecordingFile::~RecordingFile() {
    if (fd_ >= 0) close(fd_);
    out_.Abandon();
}

bool RecordingFile::Open(std::string* reason) {
    fd_ = out_.Open(path_, reason);
    if (fd_ < 0) return false;
    seekable_ = !out_.InPlace() && lseek(fd_, 0, SEEK_CUR) >= 0;
    buffer_.reserve(kBufferSize);
    return true;
}

bool RecordingFile::Fail(int code) {
    reason_ = std::strerror(code != 0 ? code : EIO);
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    return false;
}

bool RecordingFile::Flush() {
    if (fd_ < 0) return false;
    const uint8_t* data = buffer_.data();
    size_t left = buffer_.size();
    while (left > 0) {
        const ssize_t n = write(fd_, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Fail(n < 0 ? errno : EIO);
        data += n;
        left -= static_cast<size_t>(n);
    }
    buffer_.clear();
    return true;
}

bool RecordingFile::Write(const void* data, size_t size) {
    if (fd_ < 0) return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const size_t room = kBufferSize - buffer_.size();
        const size_t n = size < room ? size : room;
        buffer_.insert(buffer_.end(), bytes, bytes + n);
        bytes += n;
        size -= n;
        if (buffer_.size() == kBufferSize && !Flush()) return false;
    }
    return true;
}

int64_t RecordingFile::Seek(int64_t offset, int whence) {
    if (!seekable_ || !Flush()) return -1;
    const off_t at = lseek(fd_, offset, whence);
    if (at < 0) {
        reason_ = std::strerror(errno);
        return -1;
    }
    return at;
}

bool RecordingFile::Close() {
    if (fd_ < 0) return false;
    if (!Flush()) return false;
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0 && errno != EINTR) {
        reason_ = std::strerror(errno);
        return false;
    }
    std::string movedTo;
    if (!out_.CommitUnlessTaken(before_, &movedTo, &reason_)) return false;
    savedAs_ = movedTo.empty() ? path_ : movedTo;
    return true;
}

std::string RecordingFile::Abandon(const std::string& reason) {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    out_.Abandon();
    return reason + (out_.InPlace() ? "; the recording is incomplete"
                                    : "; the recording is incomplete and was removed");
}

}  // namespace host
