/*
 * Splits a recording path at its one %d into a prefix, a number format and a suffix, then builds
 * each frame's name from those parts without handing the path to printf. Parse must return true
 * before For is used; For only reads what Parse stored. HasSuffix stands apart and compares a
 * path's ending without regard to the path's case.
 */
#include "host/record_path.h"

#include <cctype>
#include <cstdlib>

#include "host/host.h"

namespace host {
namespace {

// Wide enough for any frame number; a larger width would only make huge names.
constexpr int kMaxWidth = 64;

// 'text' in quotes. Built by appending: GCC 12 at -O3 warns falsely
// (-Wrestrict) about "'" + std::string.
std::string Quoted(const std::string& text) {
    std::string quoted(1, '\'');
    quoted.append(text).push_back('\'');
    return quoted;
}

// A caller that only wants the verdict passes a null why, and the text is dropped.
void SetWhy(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

}  // namespace

// Literal text goes through out, which points at prefix_ until a %d is stored and at suffix_
// afterwards. A false return can leave the parts half filled. frame%05d.png gives the prefix
// frame, zero padding, width 5 and the suffix .png.
bool FrameFileName::Parse(const std::string& path, std::string* why) {
    *this = FrameFileName();
    int conversions = 0;
    std::string* out = &prefix_;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '%') {
            *out += path[i];
            continue;
        }
        const size_t start = i++;
        if (i < path.size() && path[i] == '%') {
            *out += '%';
            continue;
        }
        // Flags may repeat and come in any order; # is accepted but not stored. A leading 0 is
        // taken here as a flag, so it never counts as part of the width.
        bool left = false, zero = false, plus = false, space = false;
        for (; i < path.size(); ++i) {
            const char c = path[i];
            if (c == '-') {
                left = true;
            } else if (c == '0') {
                zero = true;
            } else if (c == '+') {
                plus = true;
            } else if (c == ' ') {
                space = true;
            } else if (c != '#') {
                break;
            }
        }
        int width = 0;
        for (; i < path.size() && std::isdigit(static_cast<unsigned char>(path[i])); ++i) {
            width = width * 10 + (path[i] - '0');
            // Checked at each digit, so a long run of digits is refused before the int can
            // overflow.
            if (width > kMaxWidth) {
                SetWhy(why, "the width of the %d conversion is larger than " +
                                std::to_string(kMaxWidth));
                return false;
            }
        }
        // -1 means that no precision was given; a lone dot, as in %.d, means 0.
        int precision = -1;
        if (i < path.size() && path[i] == '.') {
            precision = 0;
            for (++i; i < path.size() && std::isdigit(static_cast<unsigned char>(path[i])); ++i) {
                precision = precision * 10 + (path[i] - '0');
                if (precision > kMaxWidth) {
                    SetWhy(why, "the precision of the %d conversion is larger than " +
                                    std::to_string(kMaxWidth));
                    return false;
                }
            }
        }
        if (i >= path.size()) {
            SetWhy(why, Quoted(path.substr(start)) +
                            " at the end is not a conversion (write %% for a percent sign)");
            return false;
        }
        if (path[i] != 'd') {
            SetWhy(why, Quoted(path.substr(start, i - start + 1)) +
                            " is not allowed: the only conversion is one %d (write %% for a "
                            "percent sign)");
            return false;
        }
        if (++conversions > 1) {
            SetWhy(why, "more than one %d conversion");
            return false;
        }
        leftAlign_ = left;
        zeroPad_ = zero;
        plus_ = plus;
        space_ = space;
        width_ = width;
        precision_ = precision;
        out = &suffix_;
    }
    if (conversions == 0) {
        SetWhy(why, "no %d conversion");
        return false;
    }
    return true;
}

std::string FrameFileName::For(long n) const {
    // Negating as unsigned long gives the right magnitude even for the smallest long, whose
    // positive value does not fit in a long.
    std::string digits = std::to_string(n < 0 ? -static_cast<unsigned long>(n) : n);
    if (precision_ >= 0) {
        if (precision_ == 0 && n == 0) digits.clear();
        if (static_cast<int>(digits.size()) < precision_) {
            digits.insert(0, precision_ - digits.size(), '0');
        }
    }
    std::string sign = n < 0 ? "-" : plus_ ? "+" : space_ ? " " : "";
    const int pad = width_ - static_cast<int>(sign.size() + digits.size());
    std::string field;
    if (pad <= 0) {
        field = sign + digits;
    } else if (leftAlign_) {
        field = sign + digits + std::string(pad, ' ');
    } else if (zeroPad_ && precision_ < 0) {
        // The zeros go between sign and digits: %+06d of 42 has pad 3 and gives +00042. A
        // precision turns this off, as in printf, so %06.3d of 42 gives three spaces and 042.
        field = sign + std::string(pad, '0') + digits;
    } else {
        field = std::string(pad, ' ') + sign + digits;
    }
    return prefix_ + field + suffix_;
}

bool HasSuffix(const std::string& path, const std::string& suffix) {
    if (path.size() < suffix.size()) return false;
    // Only the path's tail is lowered, so suffix must be in lower case: CLIP.GIF matches .gif.
    std::string tail = path.substr(path.size() - suffix.size());
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == suffix;
}

}  // namespace host
