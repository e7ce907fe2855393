#include "host/record_path.h"

#include <cctype>
#include <cstdlib>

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

void SetWhy(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

// What a '%' of a file name starts.
struct Percent {
    enum Kind { kPercent, kConversion, kNotAConversion } kind = kNotAConversion;
    size_t end = 0;      // just past it
    bool atEnd = false;  // the name ended inside it
    std::string fault;   // a conversion that cannot be used (too wide)
    bool left = false, zero = false, plus = false, space = false;
    int width = 0;
    int precision = -1;
};

// Reads what starts at name[start] == '%': "%%", a %d conversion with
// printf's flags, width and precision, or neither (`end` then where it
// stopped being one).
Percent ReadPercent(const std::string& name, size_t start) {
    Percent p;
    size_t i = start + 1;
    if (i < name.size() && name[i] == '%') {
        p.kind = Percent::kPercent;
        p.end = i + 1;
        return p;
    }
    for (; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '-') {
            p.left = true;
        } else if (c == '0') {
            p.zero = true;
        } else if (c == '+') {
            p.plus = true;
        } else if (c == ' ') {
            p.space = true;
        } else if (c != '#') {
            break;
        }
    }
    auto number = [&](int* out, const char* what) {
        for (; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); ++i) {
            if (*out > kMaxWidth) continue;
            *out = *out * 10 + (name[i] - '0');
            if (*out > kMaxWidth && p.fault.empty()) {
                p.fault = std::string("the ") + what + " of the %d conversion is larger than " +
                          std::to_string(kMaxWidth);
            }
        }
    };
    number(&p.width, "width");
    if (i < name.size() && name[i] == '.') {
        ++i;
        p.precision = 0;
        number(&p.precision, "precision");
    }
    p.atEnd = i >= name.size();
    p.end = p.atEnd ? i : i + 1;
    p.kind = i < name.size() && name[i] == 'd' ? Percent::kConversion : Percent::kNotAConversion;
    return p;
}

}  // namespace

size_t FileNameStart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

bool FrameFileName::Parse(const std::string& path, std::string* why) {
    *this = FrameFileName();
    int conversions = 0;
    const size_t nameStart = FileNameStart(path);
    prefix_ = path.substr(0, nameStart);
    std::string* out = &prefix_;
    for (size_t i = nameStart; i < path.size();) {
        if (path[i] != '%') {
            *out += path[i++];
            continue;
        }
        const Percent p = ReadPercent(path, i);
        if (p.kind == Percent::kPercent) {
            *out += '%';
            i = p.end;
            continue;
        }
        if (p.kind == Percent::kNotAConversion) {
            SetWhy(why, p.atEnd
                            ? Quoted(path.substr(i)) +
                                  " at the end is not a conversion (write %% for a percent sign)"
                            : Quoted(path.substr(i, p.end - i)) +
                                  " is not allowed: the only conversion is one %d (write %% for "
                                  "a percent sign)");
            return false;
        }
        if (!p.fault.empty()) {
            SetWhy(why, p.fault);
            return false;
        }
        if (++conversions > 1) {
            SetWhy(why, "more than one %d conversion");
            return false;
        }
        leftAlign_ = p.left;
        zeroPad_ = p.zero;
        plus_ = p.plus;
        space_ = p.space;
        width_ = p.width;
        precision_ = p.precision;
        out = &suffix_;
        i = p.end;
    }
    if (conversions == 0) {
        SetWhy(why, "no %d conversion in the file name");
        return false;
    }
    return true;
}

std::string FrameFileName::For(long n) const {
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
        field = sign + std::string(pad, '0') + digits;
    } else {
        field = std::string(pad, ' ') + sign + digits;
    }
    return prefix_ + field + suffix_;
}

bool HoldsConversion(const std::string& path) {
    for (size_t i = FileNameStart(path); i < path.size(); ++i) {
        if (path[i] != '%') continue;
        const Percent p = ReadPercent(path, i);
        if (p.kind == Percent::kConversion) return true;
        if (p.kind == Percent::kPercent) ++i;
    }
    return false;
}

std::string OneFileName(const std::string& path) {
    const size_t nameStart = FileNameStart(path);
    std::string file = path.substr(0, nameStart);
    for (size_t i = nameStart; i < path.size(); ++i) {
        file += path[i];
        if (path[i] == '%' && i + 1 < path.size() && path[i + 1] == '%') ++i;
    }
    return file;
}

std::string LiteralRecordPath(const std::string& path) {
    const size_t nameStart = FileNameStart(path);
    std::string pattern = path.substr(0, nameStart);
    for (size_t i = nameStart; i < path.size(); ++i) {
        pattern += path[i];
        if (path[i] == '%') pattern += '%';
    }
    return pattern;
}

bool HasSuffix(const std::string& path, const std::string& suffix) {
    if (path.size() < suffix.size()) return false;
    std::string tail = path.substr(path.size() - suffix.size());
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == suffix;
}

}  // namespace host
