// The .res walk and the module's table of resources.
#include "win32/res_reader.h"

#include <cstdint>
#include <cstdlib>

#include "res_bytes.h"

namespace win32::res {
namespace {

// DataSize and HeaderSize, both names as ordinals (4 bytes each), then
// DataVersion, MemoryFlags, LanguageId, Version and Characteristics.
constexpr size_t kMinHeaderSize = 32;

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::optional<Entry> ParseRecord(std::span<const uint8_t> blob, size_t offset, size_t* next) {
    detail::ByteReader sizes(blob, offset);
    uint32_t dataSize = sizes.U32();
    uint32_t headerSize = sizes.U32();
    if (!sizes.ok()) return std::nullopt;
    size_t left = blob.size() - offset;
    if (headerSize < kMinHeaderSize || headerSize % 4 != 0 || headerSize > left) {
        return std::nullopt;
    }
    if (dataSize > left - headerSize) return std::nullopt;

    detail::ByteReader header(blob.subspan(offset, headerSize), 8);
    Entry entry;
    entry.type = header.NameOrOrdinal();
    entry.name = header.NameOrOrdinal();
    header.AlignTo4();
    entry.dataVersion = header.U32();
    entry.memoryFlags = header.U16();
    entry.language = header.U16();
    entry.version = header.U32();
    entry.characteristics = header.U32();
    if (!header.ok()) return std::nullopt;

    entry.data = blob.subspan(offset + headerSize, dataSize);
    size_t end = offset + headerSize + dataSize;
    *next = end + (4 - end % 4) % 4;
    return entry;
}

struct Module {
    std::span<const uint8_t> attached;  // the executable's own
    std::vector<uint8_t> installed;
    bool useInstalled = false;
    bool walked = false;
    std::vector<Entry> entries;
    uint32_t generation = 1;
};

Module& TheModule() {
    // Never destroyed: windows and dialogs may still load resources from
    // static destructors at exit.
    static Module& module = *new Module;
    return module;
}

void Forget(Module& m) {
    m.walked = false;
    m.entries.clear();
    ++m.generation;
}

}  // namespace

Id Id::Named(std::string_view text) {
    Id id;
    id.name = std::string(text);
    return id;
}

Id Id::FromWin32(const char* name) {
    auto value = reinterpret_cast<uintptr_t>(name);
    if (value >> 16 == 0) return Id(static_cast<uint16_t>(value));
    // "#128" names resource 128, as Win32 reads it.
    if (name[0] == '#') {
        char* end = nullptr;
        unsigned long n = std::strtoul(name + 1, &end, 10);
        if (end != name + 1 && *end == '\0' && n <= 0xFFFF) return Id(static_cast<uint16_t>(n));
    }
    return Named(name);
}

bool Id::Matches(const Id& other) const {
    if (isOrdinal || other.isOrdinal) {
        return isOrdinal == other.isOrdinal && ordinal == other.ordinal;
    }
    if (name.size() != other.name.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (AsciiUpper(name[i]) != AsciiUpper(other.name[i])) return false;
    }
    return true;
}

std::vector<Entry> ParseResFile(std::span<const uint8_t> blob) {
    std::vector<Entry> entries;
    size_t offset = 0;
    while (offset < blob.size()) {
        size_t next = 0;
        auto entry = ParseRecord(blob, offset, &next);
        if (!entry) break;
        entries.push_back(std::move(*entry));
        offset = next;
    }
    return entries;
}

void AttachModuleResources(std::span<const uint8_t> blob) {
    Module& m = TheModule();
    m.attached = blob;
    Forget(m);
}

void SetModuleResources(const void* data, size_t size) {
    Module& m = TheModule();
    const auto* bytes = static_cast<const uint8_t*>(data);
    m.installed.assign(bytes, bytes + (bytes ? size : 0));
    m.useInstalled = true;
    Forget(m);
}

void ResetModuleResources() {
    Module& m = TheModule();
    m.installed.clear();
    m.useInstalled = false;
    Forget(m);
}

std::span<const uint8_t> ModuleBlob() {
    Module& m = TheModule();
    return m.useInstalled ? std::span<const uint8_t>(m.installed) : m.attached;
}

std::span<const Entry> ModuleEntries() {
    Module& m = TheModule();
    if (!m.walked) {
        m.entries = ParseResFile(ModuleBlob());
        m.walked = true;
    }
    return m.entries;
}

uint32_t detail::ModuleGeneration() {
    return TheModule().generation;
}

const Entry* Find(const Id& type, const Id& name) {
    for (const Entry& e : ModuleEntries()) {
        if (e.type.Matches(type) && e.name.Matches(name)) return &e;
    }
    return nullptr;
}

const Entry* Find(const Id& type, const Id& name, uint16_t language) {
    for (const Entry& e : ModuleEntries()) {
        if (e.language == language && e.type.Matches(type) && e.name.Matches(name)) return &e;
    }
    return nullptr;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | c >> 6));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | c >> 12));
            out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | c >> 18));
            out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace win32::res
