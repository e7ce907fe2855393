// wsprintfA with USER32's rules: no floating point, %ld/%lx/%lu are 32-bit
// (LONG is 32 bits here as on Win32), and the output stops at 1024
// characters including the terminator.
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "winuser.h"

namespace {

constexpr int kLimit = 1024;  // characters, terminator included

class Output {
public:
    explicit Output(char* buffer) : buffer_(buffer) {}
    void Put(char c) {
        if (length_ < kLimit - 1) buffer_[length_++] = c;
    }
    void Put(std::string_view s) {
        for (char c : s) Put(c);
    }
    void Repeat(char c, int n) {
        for (int i = 0; i < n; ++i) Put(c);
    }
    int Finish() {
        buffer_[length_] = '\0';
        return length_;
    }

private:
    char* buffer_;
    int length_ = 0;
};

struct Field {
    bool left = false;
    bool zero = false;
    bool alternate = false;
    int width = 0;
    int precision = -1;
};

// Writes `body` (already converted) padded to the field width.
void Emit(Output& out, const Field& field, std::string_view prefix, std::string_view body,
          bool numeric) {
    int digits = static_cast<int>(body.size());
    int zeros = 0;
    if (numeric && field.precision > digits) zeros = field.precision - digits;
    int total = static_cast<int>(prefix.size()) + zeros + digits;
    int pad = field.width > total ? field.width - total : 0;
    if (!field.left && !(field.zero && numeric)) out.Repeat(' ', pad);
    out.Put(prefix);
    if (!field.left && field.zero && numeric) out.Repeat('0', pad);
    out.Repeat('0', zeros);
    out.Put(body);
    if (field.left) out.Repeat(' ', pad);
}

std::string_view ToDigits(uint32_t value, unsigned base, bool upper, char (&buf)[16]) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char* end = buf + sizeof buf;
    char* p = end;
    do {
        *--p = digits[value % base];
        value /= base;
    } while (value != 0);
    return {p, static_cast<size_t>(end - p)};
}

}  // namespace

int wsprintfA(LPSTR buffer, LPCSTR format, ...) {
    if (!buffer) return 0;
    Output out(buffer);
    if (!format) return out.Finish();

    va_list args;
    va_start(args, format);
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out.Put(*p);
            continue;
        }
        const char* start = p++;
        Field field;
        for (;; ++p) {
            if (*p == '-')
                field.left = true;
            else if (*p == '0')
                field.zero = true;
            else if (*p == '#')
                field.alternate = true;
            else
                break;
        }
        while (*p >= '0' && *p <= '9') field.width = field.width * 10 + (*p++ - '0');
        if (*p == '.') {
            field.precision = 0;
            ++p;
            while (*p >= '0' && *p <= '9') field.precision = field.precision * 10 + (*p++ - '0');
        }
        // Size prefixes: l and h change nothing but %hc/%lc; every integer is 32-bit.
        while (*p == 'l' || *p == 'h') ++p;

        char digits[16];
        switch (*p) {
            case 'd':
            case 'i': {
                int32_t v = va_arg(args, int32_t);
                uint32_t magnitude = v < 0 ? 0u - static_cast<uint32_t>(v) : v;
                Emit(out, field, v < 0 ? "-" : "", ToDigits(magnitude, 10, false, digits), true);
                break;
            }
            case 'u':
                Emit(out, field, "", ToDigits(va_arg(args, uint32_t), 10, false, digits), true);
                break;
            case 'x':
            case 'X': {
                uint32_t v = va_arg(args, uint32_t);
                bool upper = *p == 'X';
                std::string_view prefix = field.alternate && v ? (upper ? "0X" : "0x") : "";
                Emit(out, field, prefix, ToDigits(v, 16, upper, digits), true);
                break;
            }
            case 'c':
            case 'C': {
                char c = static_cast<char>(va_arg(args, int));
                Emit(out, field, "", std::string_view(&c, 1), false);
                break;
            }
            case 's':
            case 'S': {
                const char* s = va_arg(args, const char*);
                if (!s) s = "(null)";
                size_t n = std::strlen(s);
                if (field.precision >= 0 && static_cast<size_t>(field.precision) < n)
                    n = field.precision;
                Emit(out, field, "", std::string_view(s, n), false);
                break;
            }
            case '\0':
                // A lone '%' at the end is written as it stands.
                out.Put(std::string_view(start, p - start));
                --p;
                break;
            default:
                // Unknown conversions (including "%%") write the character itself.
                out.Put(*p);
                break;
        }
    }
    va_end(args);
    return out.Finish();
}
