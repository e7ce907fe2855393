// Builds small .res blobs for the reader's tests, record by record, so a
// test can then damage exactly the field it is about.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace restest {

using Bytes = std::vector<uint8_t>;

inline void PutU16(Bytes& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

inline void PutU32(Bytes& b, uint32_t v) {
    PutU16(b, static_cast<uint16_t>(v));
    PutU16(b, static_cast<uint16_t>(v >> 16));
}

inline void PutS16(Bytes& b, int16_t v) {
    PutU16(b, static_cast<uint16_t>(v));
}

// NUL-terminated UTF-16 of an ASCII text.
inline void PutWString(Bytes& b, const std::string& ascii) {
    for (char c : ascii) PutU16(b, static_cast<uint8_t>(c));
    PutU16(b, 0);
}

inline void PutOrdinal(Bytes& b, uint16_t v) {
    PutU16(b, 0xFFFF);
    PutU16(b, v);
}

inline void Align4(Bytes& b) {
    while (b.size() % 4) b.push_back(0);
}

// A type or name field of a record: an ordinal, or (when `name` is set) a string.
struct Field {
    uint16_t ordinal = 0;
    std::string name;
    Field(uint16_t v) : ordinal(v) {}        // NOLINT: written like the ids they stand for
    Field(const char* text) : name(text) {}  // NOLINT
};

inline void PutField(Bytes& b, const Field& f) {
    if (f.name.empty()) {
        PutOrdinal(b, f.ordinal);
    } else {
        PutWString(b, f.name);
    }
}

// The header of one record, without its data.
inline Bytes RecordHeader(const Field& type, const Field& name, uint32_t dataSize,
                          uint16_t language = 0x0411) {
    Bytes h;
    PutU32(h, dataSize);
    PutU32(h, 0);  // header size, set below
    PutField(h, type);
    PutField(h, name);
    Align4(h);
    PutU32(h, 0);       // data version
    PutU16(h, 0x1030);  // memory flags
    PutU16(h, language);
    PutU32(h, 0);  // version
    PutU32(h, 0);  // characteristics
    uint32_t size = static_cast<uint32_t>(h.size());
    for (int i = 0; i < 4; ++i) h[4 + i] = static_cast<uint8_t>(size >> (8 * i));
    return h;
}

class ResBuilder {
public:
    // Every .res file opens with an empty record.
    ResBuilder() { Add(uint16_t{0}, uint16_t{0}, {}, 0); }

    ResBuilder& Add(const Field& type, const Field& name, const Bytes& data,
                    uint16_t language = 0x0411) {
        Bytes h = RecordHeader(type, name, static_cast<uint32_t>(data.size()), language);
        blob_.insert(blob_.end(), h.begin(), h.end());
        blob_.insert(blob_.end(), data.begin(), data.end());
        Align4(blob_);
        return *this;
    }

    const Bytes& bytes() const { return blob_; }

private:
    Bytes blob_;
};

}  // namespace restest
