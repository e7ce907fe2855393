// --record PATH: the file name of each frame for a per-frame pattern, and
// the forms of path the recorders claim.
#pragma once

#include <string>

namespace host {

// A file name holding one %d conversion, expanded without printf so that
// nothing else in the user's path is ever read as a format.
class FrameFileName {
public:
    // False (and `why` set) unless `path` has exactly one well-formed %d.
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

// Whether `path` ends in `suffix` (lower case, such as ".gif"), in any case.
bool HasSuffix(const std::string& path, const std::string& suffix);

}  // namespace host
