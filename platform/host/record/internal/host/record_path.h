// --record PATH: the file name of each frame for a per-frame pattern, and
// the forms of path the recorders claim.
//
// Only the file name (what follows the last '/') is read for '%': the
// folders before it are taken as they are written. In the file name "%%"
// is one '%', for one file as for a set of them, and a %d conversion
// numbers the frames of a set.
#pragma once

#include <string>

namespace host {

// A file name holding one %d conversion, expanded without printf so that
// nothing else in the user's path is ever read as a format.
class FrameFileName {
public:
    // False (and `why` set) unless the file name of `path` has exactly one
    // well-formed %d, and no '%' but that and "%%".
    bool Parse(const std::string& path, std::string* why);
    // The name of frame `n`, formatted as printf's %d would with the same
    // flags, width and precision.
    std::string For(long n) const;

private:
    std::string prefix_, suffix_;  // the text around the conversion, "%%" already one '%'
    bool leftAlign_ = false, zeroPad_ = false, plus_ = false, space_ = false;
    int width_ = 0;
    int precision_ = -1;
};

// Whether the file name of `path` holds a %d conversion (well formed or
// not), which a path naming one file (a GIF, a video) cannot.
bool HoldsConversion(const std::string& path);
// The one file a GIF or a video recording of `path` writes: each "%%" of
// its file name one '%'; any other '%' stands as it is.
std::string OneFileName(const std::string& path);
// The --record PATH that names the file `path` itself, whatever '%' signs
// its name holds (for names that are not the user's pattern).
std::string LiteralRecordPath(const std::string& path);

// Whether `path` ends in `suffix` (lower case, such as ".gif"), in any case.
bool HasSuffix(const std::string& path, const std::string& suffix);
// Where the file name of `path` starts: after its last '/'.
size_t FileNameStart(const std::string& path);

}  // namespace host
