// Bounds-checked little-endian reading for the resource parsers. A read past
// the end marks the reader failed and yields zeros from then on, so a parser
// reads its fields straight through and checks ok() once it has them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "win32/res_reader.h"

namespace win32::res::detail {

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data, size_t pos = 0) : data_(data), pos_(pos) {
        if (pos_ > data_.size()) Fail();
    }

    bool ok() const { return ok_; }
    size_t pos() const { return pos_; }
    size_t remaining() const { return ok_ ? data_.size() - pos_ : 0; }
    void Fail() {
        ok_ = false;
        pos_ = data_.size();
    }

    void Seek(size_t pos) {
        if (!ok_ || pos > data_.size()) return Fail();
        pos_ = pos;
    }
    void Skip(size_t n) {
        if (n > remaining()) return Fail();
        pos_ += n;
    }
    // Records and template items start on 32-bit boundaries of the data.
    void AlignTo4() {
        size_t pad = (4 - pos_ % 4) % 4;
        if (pad > remaining()) {
            // Padding may be left off at the very end of the data.
            pos_ = data_.size();
            return;
        }
        pos_ += pad;
    }

    uint8_t U8() {
        uint8_t v = 0;
        Read(&v, 1);
        return v;
    }
    uint16_t U16() {
        uint8_t b[2] = {};
        Read(b, 2);
        return static_cast<uint16_t>(b[0] | b[1] << 8);
    }
    int16_t S16() { return static_cast<int16_t>(U16()); }
    uint32_t U32() {
        uint8_t b[4] = {};
        Read(b, 4);
        return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
    }

    std::span<const uint8_t> Bytes(size_t n) {
        if (n > remaining()) {
            Fail();
            return {};
        }
        auto out = data_.subspan(pos_, n);
        pos_ += n;
        return out;
    }

    // A NUL-terminated UTF-16 string; failed when the NUL is missing.
    std::u16string WString() {
        std::u16string out;
        while (ok_) {
            uint16_t c = U16();
            if (!ok_ || c == 0) break;
            out.push_back(static_cast<char16_t>(c));
        }
        return out;
    }

    // A name-or-ordinal field: 0xFFFF and an ordinal, or a string (a lone
    // zero word being the empty string).
    Id NameOrOrdinal() {
        if (remaining() >= 2 && data_[pos_] == 0xFF && data_[pos_ + 1] == 0xFF) {
            pos_ += 2;
            return Id(U16());
        }
        return Id::Named(Utf16ToUtf8(WString()));
    }

private:
    void Read(uint8_t* out, size_t n) {
        if (n > remaining()) return Fail();
        std::memcpy(out, data_.data() + pos_, n);
        pos_ += n;
    }

    std::span<const uint8_t> data_;
    size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace win32::res::detail

namespace win32::res::detail {

// Changes whenever the module's resources are replaced, so that handles
// given out for the old ones stop resolving.
uint32_t ModuleGeneration();

}  // namespace win32::res::detail
