// Icon groups, icon images and bitmaps: the DIB formats decoded to ARGB.
#include <cstdint>
#include <cstdlib>

#include "res_bytes.h"
#include "win32/res_reader.h"

namespace win32::res {
namespace {

using detail::ByteReader;

constexpr uint32_t kBiRgb = 0;
// Far beyond any icon or toolbar strip; keeps a damaged header from asking
// for gigabytes.
constexpr int32_t kMaxDimension = 4096;

size_t Stride(int32_t width, int bitCount) {
    return (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
}

// The colour of pixel x in one row of the colour bits, 0x00RRGGBB, and its
// alpha byte for a 32-bit row.
uint32_t PixelAt(const DibInfo& info, const uint8_t* row, int x, uint8_t* alpha) {
    *alpha = 0;
    switch (info.bitCount) {
        case 1:
        case 4:
        case 8: {
            size_t bit = static_cast<size_t>(x) * info.bitCount;
            unsigned shift = 8 - info.bitCount - bit % 8;
            unsigned index = row[bit / 8] >> shift & ((1u << info.bitCount) - 1);
            // An index past a short colour table shows black.
            return index < info.colors.size() ? info.colors[index] : 0;
        }
        case 16: {
            unsigned v = row[2 * x] | row[2 * x + 1] << 8;
            auto five = [](unsigned c) { return (c << 3) | (c >> 2); };
            return five(v >> 10 & 31) << 16 | five(v >> 5 & 31) << 8 | five(v & 31);
        }
        case 24: {
            const uint8_t* p = row + 3 * x;
            return uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
        }
        default: {
            const uint8_t* p = row + 4 * x;
            *alpha = p[3];
            return uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
        }
    }
}

std::optional<Image> Decode(std::span<const uint8_t> data, bool icon) {
    auto info = ParseDib(data, icon);
    if (!info) return std::nullopt;
    Image image;
    image.width = info->width;
    image.height = icon ? info->height / 2 : std::abs(info->height);
    image.bitCount = info->bitCount;
    image.argb.resize(static_cast<size_t>(image.width) * image.height);
    bool topDown = !icon && info->height < 0;

    size_t stride = Stride(image.width, info->bitCount);
    const uint8_t* bits = data.data() + info->bitsOffset;
    size_t maskStride = Stride(image.width, 1);
    const uint8_t* mask = bits + info->bitsSize;

    // A 32-bit icon with any alpha carries its own transparency; otherwise
    // the AND mask decides.
    bool useAlpha = false;
    if (icon && info->bitCount == 32) {
        for (size_t i = 3; i < info->bitsSize; i += 4) useAlpha |= bits[i] != 0;
    }

    for (int y = 0; y < image.height; ++y) {
        int stored = topDown ? y : image.height - 1 - y;
        const uint8_t* row = bits + stride * stored;
        const uint8_t* maskRow = mask + maskStride * stored;
        for (int x = 0; x < image.width; ++x) {
            uint8_t alpha = 0;
            uint32_t rgb = PixelAt(*info, row, x, &alpha);
            uint32_t a = 0xFF;
            if (useAlpha) {
                a = alpha;
            } else if (icon && (maskRow[x / 8] & (0x80 >> x % 8))) {
                // Masked: transparent (a masked non-black pixel would invert
                // the screen; nothing here draws that way).
                a = 0;
            }
            image.argb[static_cast<size_t>(y) * image.width + x] = a ? a << 24 | rgb : 0;
        }
    }
    return image;
}

}  // namespace

std::optional<std::vector<IconDirEntry>> ParseIconGroup(std::span<const uint8_t> data) {
    ByteReader r(data);
    uint16_t reserved = r.U16();
    uint16_t type = r.U16();
    uint16_t count = r.U16();
    if (!r.ok() || reserved != 0 || type != 1 || count == 0) return std::nullopt;
    std::vector<IconDirEntry> entries;
    for (uint16_t i = 0; i < count; ++i) {
        IconDirEntry e;
        e.width = r.U8();
        e.height = r.U8();
        e.colorCount = r.U8();
        r.U8();
        e.planes = r.U16();
        e.bitCount = r.U16();
        e.bytes = r.U32();
        e.id = r.U16();
        if (!r.ok()) return std::nullopt;
        entries.push_back(e);
    }
    return entries;
}

const IconDirEntry* PickIcon(std::span<const IconDirEntry> entries, int cx, int cy) {
    auto colourBits = [](const IconDirEntry& e) {
        if (e.bitCount) return int{e.bitCount};
        int bits = 0;
        while (bits < 8 && (1 << bits) < e.colorCount) ++bits;
        return e.colorCount ? bits : 8;
    };
    const IconDirEntry* best = nullptr;
    int bestDistance = 0;
    for (const IconDirEntry& e : entries) {
        int w = e.width ? e.width : 256;
        int h = e.height ? e.height : 256;
        int distance = std::abs(w - cx) + std::abs(h - cy);
        if (!best || distance < bestDistance ||
            (distance == bestDistance && colourBits(e) > colourBits(*best))) {
            best = &e;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<DibInfo> ParseDib(std::span<const uint8_t> data, bool icon) {
    ByteReader r(data);
    uint32_t headerSize = r.U32();
    DibInfo info;
    info.width = static_cast<int32_t>(r.U32());
    info.height = static_cast<int32_t>(r.U32());
    info.planes = r.U16();
    info.bitCount = r.U16();
    info.compression = r.U32();
    info.imageSize = r.U32();
    r.Skip(8);  // resolution
    uint32_t colorsUsed = r.U32();
    if (!r.ok() || headerSize < 40 || headerSize > data.size()) return std::nullopt;

    int32_t rows = icon ? info.height / 2 : info.height;
    if (rows < 0 && !icon && rows != INT32_MIN) rows = -rows;
    if (info.width <= 0 || info.width > kMaxDimension || rows <= 0 || rows > kMaxDimension ||
        (icon && info.height % 2 != 0)) {
        return std::nullopt;
    }
    if (info.planes != 1 || info.compression != kBiRgb) return std::nullopt;
    switch (info.bitCount) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            return std::nullopt;
    }

    // A paletted image has 2^bits colours unless the header says fewer;
    // deeper ones may still carry a table, which nothing uses.
    size_t colors = colorsUsed;
    if (info.bitCount <= 8) {
        size_t full = size_t{1} << info.bitCount;
        if (colors == 0) colors = full;
        if (colors > full) return std::nullopt;
    }
    if (colors > (data.size() - headerSize) / 4) return std::nullopt;
    r.Seek(headerSize);
    if (info.bitCount <= 8) {
        for (size_t i = 0; i < colors; ++i) {
            uint8_t b = r.U8(), g = r.U8(), red = r.U8();
            r.U8();
            info.colors.push_back(uint32_t{red} << 16 | uint32_t{g} << 8 | b);
        }
    }

    info.bitsOffset = headerSize + colors * 4;
    info.bitsSize = Stride(info.width, info.bitCount) * rows;
    size_t needed = info.bitsSize + (icon ? Stride(info.width, 1) * rows : 0);
    if (info.bitsOffset > data.size() || needed > data.size() - info.bitsOffset) {
        return std::nullopt;
    }
    return info;
}

std::optional<Image> DecodeIconImage(std::span<const uint8_t> data) {
    return Decode(data, true);
}

std::optional<Image> DecodeBitmap(std::span<const uint8_t> data) {
    return Decode(data, false);
}

std::optional<Image> LoadIconImage(const Id& group, int size) {
    const Entry* g = Find(Id(kTypeGroupIcon), group);
    if (!g) return std::nullopt;
    auto entries = ParseIconGroup(g->data);
    if (!entries) return std::nullopt;
    const IconDirEntry* pick = PickIcon(*entries, size, size);
    if (!pick) return std::nullopt;
    const Entry* icon = Find(Id(kTypeIcon), Id(pick->id));
    if (!icon) return std::nullopt;
    return DecodeIconImage(icon->data);
}

}  // namespace win32::res
