// Font realisation: the face provider (gdi_faces.h) names the faces for a
// description, FreeType scales the first it opens to GDI's cell metrics and
// rasterises monochrome glyphs, and both the realised sizes and their glyphs
// are cached by font description.
#include "win32/api_trace.h"
#include "gdi_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "win32/gdi_debug.h"
#include "win32/gdi_faces.h"
#include "gdi_objects.h"

namespace win32::gdi {
namespace {

// A cell height of 0 asks for the default; larger requests are held to a
// size whose glyphs still fit comfortably in memory.
constexpr int kDefaultCellHeight = 16;
constexpr int64_t kMaxPixels = 2048;

// Windows-1252 bytes 0x80-0x9F; the five unassigned ones map to themselves.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t AnsiToUnicode(unsigned char c) {
    return c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : char32_t{c};
}

// The LOGFONT fields that change the realised face or size; the face name
// lower-cased, since the mapper ignores its case.
struct FontKey {
    char name[LF_FACESIZE + 1] = {};
    LONG height = 0;
    LONG width = 0;
    LONG weight = 0;
    bool italic = false;

    bool operator==(const FontKey& o) const {
        return height == o.height && width == o.width && weight == o.weight && italic == o.italic &&
               std::strcmp(name, o.name) == 0;
    }
};

struct FontKeyHash {
    size_t operator()(const FontKey& k) const {
        uint64_t h = 1469598103934665603ull;
        auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
        for (const char* p = k.name; *p != '\0'; ++p) mix(static_cast<unsigned char>(*p));
        mix(static_cast<uint32_t>(k.height));
        mix(static_cast<uint32_t>(k.width));
        mix(static_cast<uint32_t>(k.weight));
        mix(k.italic);
        return static_cast<size_t>(h);
    }
};

FontKey KeyOf(const LOGFONTA& lf) {
    FontKey key;
    for (int i = 0; i < LF_FACESIZE && lf.lfFaceName[i] != '\0'; ++i) {
        const auto c = static_cast<unsigned char>(lf.lfFaceName[i]);
        key.name[i] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    key.height = lf.lfHeight;
    key.width = lf.lfWidth;
    key.weight = lf.lfWeight;
    key.italic = lf.lfItalic != 0;
    return key;
}

// A face opened from one source, shared by every size made from it.
struct OpenFace {
    FT_Face face = nullptr;
    FaceOrigin* origin = nullptr;
    std::string family;
};

struct FontCache {
    FT_Library library = nullptr;
    // (file, index) or the address of a face in memory -> the opened face.
    std::map<std::pair<std::string, int>, FT_Face> files;
    std::map<const unsigned char*, FT_Face> memoryFaces;
    std::map<FT_Face, FaceOrigin> origins;
    // Face name + weight + italic -> face, so a new size skips the search.
    std::map<std::tuple<std::string, int, bool>, OpenFace> faces;
    std::unordered_map<FontKey, std::unique_ptr<RealisedFont>, FontKeyHash> fonts;
    std::set<std::string> reported;
    int realisations = 0;

    FontCache() {
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    }
};

// Never destroyed, like the handle table whose fonts point into it.
FontCache& TheCache() {
    static FontCache& cache = *new FontCache;
    return cache;
}

// Only scalable faces: GDI scales the one face to every cell height.
FT_Face OpenScalable(FontCache& cache, const FaceSource& source) {
    FT_Face face = nullptr;
    const FT_Error error =
        source.data != nullptr
            ? FT_New_Memory_Face(cache.library, source.data, static_cast<FT_Long>(source.size),
                                 source.index, &face)
            : FT_New_Face(cache.library, source.file.c_str(), source.index, &face);
    if (error != 0) return nullptr;
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    return face;
}

// A TrueType face whose glyph table FreeType had to leave out (a file cut
// short inside it) still opens, but every glyph of it comes out empty.
bool OutlinesLost(FT_Face face) {
    if (!FT_IS_SFNT(face)) return false;
    FT_ULong length = 0;
    const bool locations = FT_Load_Sfnt_Table(face, TTAG_loca, 0, nullptr, &length) == 0;
    length = 0;
    const bool outlines = FT_Load_Sfnt_Table(face, TTAG_glyf, 0, nullptr, &length) == 0;
    return locations && (!outlines || length == 0);
}

FT_Face OpenOnce(FontCache& cache, const FaceSource& source) {
    FT_Face face = OpenScalable(cache, source);
    if (face == nullptr) return nullptr;
    FaceOrigin& origin = cache.origins[face];
    origin.name = source.data != nullptr ? "the font compiled into the program"
                                         : "the font file " + source.file;
    origin.outlinesLost = OutlinesLost(face);
    return face;
}

// Each source is opened once, whether it could be or not.
FT_Face Open(FontCache& cache, const FaceSource& source) {
    if (source.data != nullptr) {
        auto [it, fresh] = cache.memoryFaces.emplace(source.data, nullptr);
        if (fresh) it->second = OpenOnce(cache, source);
        return it->second;
    }
    auto [it, fresh] = cache.files.emplace(std::make_pair(source.file, source.index), nullptr);
    if (fresh) it->second = OpenOnce(cache, source);
    return it->second;
}

// The first face of the provider's list that FreeType opens.
bool FindFace(FontCache& cache, const char* name, int weight, bool italic, OpenFace* out) {
    if (cache.library == nullptr) return false;
    for (const FaceSource& source : FindFaces(name, weight, italic)) {
        if (FT_Face face = Open(cache, source)) {
            out->face = face;
            out->origin = &cache.origins[face];
            out->family = !source.family.empty()         ? source.family
                          : face->family_name != nullptr ? face->family_name
                                                         : "";
            return true;
        }
    }
    return false;
}

// The face's Windows cell metrics in font units: OS/2 usWinAscent and
// usWinDescent, else hhea, else what FreeType derived.
void CellUnits(FT_Face face, int64_t* ascent, int64_t* descent) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        *ascent = os2->usWinAscent;
        *descent = os2->usWinDescent;
        return;
    }
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    if (hhea != nullptr && hhea->Ascender - hhea->Descender > 0) {
        *ascent = hhea->Ascender;
        *descent = -hhea->Descender;
        return;
    }
    *ascent = std::max<int64_t>(face->ascender, 1);
    *descent = std::max<int64_t>(-face->descender, 0);
}

std::unique_ptr<RealisedFont> MakeSize(const OpenFace& open, const LOGFONTA& lf) {
    FT_Face face = open.face;
    int64_t unitsAscent, unitsDescent;
    CellUnits(face, &unitsAscent, &unitsDescent);
    const int64_t unitsCell = unitsAscent + unitsDescent;
    const double emUnits = face->units_per_EM;

    int64_t height = lf.lfHeight;  // 64 bits: -INT_MIN must not overflow
    if (height == 0) height = kDefaultCellHeight;
    height = std::clamp<int64_t>(height, -kMaxPixels, kMaxPixels);
    double emPixels;
    int ascent, descent;
    if (height > 0) {
        // Positive: the cell height, so ascent and descent add up to it.
        emPixels = static_cast<double>(height) * emUnits / static_cast<double>(unitsCell);
        ascent =
            static_cast<int>(std::lround(static_cast<double>(height * unitsAscent) / unitsCell));
        descent = static_cast<int>(height) - ascent;
    } else {
        // Negative: the em height.
        emPixels = static_cast<double>(-height);
        ascent = static_cast<int>(std::lround(emPixels * unitsAscent / emUnits));
        descent = static_cast<int>(std::lround(emPixels * unitsDescent / emUnits));
    }

    // A width other than 0 is the average character width.
    double emX = emPixels;
    const int64_t width = std::min<int64_t>(std::abs(int64_t{lf.lfWidth}), kMaxPixels);
    if (width != 0) {
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        const double average = os2 != nullptr && os2->xAvgCharWidth > 0
                                   ? os2->xAvgCharWidth
                                   : static_cast<double>(face->max_advance_width) / 2;
        if (average > 0) emX = static_cast<double>(width) * emUnits / average;
    }

    FT_Size size = nullptr;
    if (FT_New_Size(face, &size) != 0) return nullptr;
    FT_Activate_Size(size);
    const auto toFixed26Dot6 = [](double pixels) {
        return std::max<FT_F26Dot6>(static_cast<FT_F26Dot6>(std::lround(pixels * 64)), 64);
    };
    if (FT_Set_Char_Size(face, toFixed26Dot6(emX), toFixed26Dot6(emPixels), 72, 72) != 0) {
        FT_Done_Size(size);
        return nullptr;
    }
    return std::make_unique<RealisedFont>(face, size, open.origin, open.family, ascent, descent);
}

std::unique_ptr<RealisedFont> Realise(FontCache& cache, const LOGFONTA& lf) {
    char name[LF_FACESIZE + 1] = {};
    std::memcpy(name, lf.lfFaceName, LF_FACESIZE);
    const int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::min<int>(lf.lfWeight, 1000);
    const bool italic = lf.lfItalic != 0;

    const FontKey key = KeyOf(lf);
    auto faceKey = std::make_tuple(std::string(key.name), weight, italic);
    auto faceIt = cache.faces.find(faceKey);
    if (faceIt == cache.faces.end()) {
        OpenFace open;
        if (!FindFace(cache, name, weight, italic, &open)) open = OpenFace{};
        faceIt = cache.faces.emplace(std::move(faceKey), std::move(open)).first;
    }
    std::unique_ptr<RealisedFont> font;
    if (faceIt->second.face != nullptr) font = MakeSize(faceIt->second, lf);
    if (font == nullptr && cache.reported.insert(key.name).second) {
        std::fprintf(stderr, "embrel: no font for \"%s\"\n", name);
    }
    return font;
}

}  // namespace

RealisedFont::RealisedFont(FT_FaceRec_* face, FT_SizeRec_* size, FaceOrigin* origin,
                           std::string family, int ascent, int descent)
    : face_(face),
      size_(size),
      origin_(origin),
      family_(std::move(family)),
      ascent_(ascent),
      descent_(descent) {}

void RealisedFont::SayDamaged() const {
    if (origin_ == nullptr || origin_->said) return;
    origin_->said = true;
    std::fprintf(stderr, "embrel: %s is damaged: its letters cannot be drawn\n",
                 origin_->name.c_str());
}

// Rasterised once per font and byte: hinted, monochrome (a palette device
// gets no anti-aliasing), stored as runs of set pixels a row.
const Glyph& RealisedFont::glyph(unsigned char c) const {
    Glyph& glyph = glyphs_[c];
    if (ready_[c]) return glyph;
    ready_[c] = true;
    FT_Face face = face_;
    FT_Activate_Size(size_);
    if (origin_ != nullptr && origin_->outlinesLost) {
        SayDamaged();
        return glyph;
    }
    const FT_UInt index = FT_Get_Char_Index(face, AnsiToUnicode(c));
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0) {
        SayDamaged();
        return glyph;
    }
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) {
        SayDamaged();
        return glyph;
    }
    glyph.advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
    const FT_Bitmap& bitmap = slot->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const unsigned char* line = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        auto set = [&](unsigned col) {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                return ((line[col >> 3] >> (7 - (col & 7))) & 1) != 0;
            return bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && line[col] >= 128;
        };
        for (unsigned col = 0; col < bitmap.width;) {
            if (!set(col)) {
                ++col;
                continue;
            }
            const unsigned start = col;
            while (col < bitmap.width && set(col)) ++col;
            glyph.spans.push_back({static_cast<int32_t>(row) - slot->bitmap_top,
                                   slot->bitmap_left + static_cast<int32_t>(start),
                                   slot->bitmap_left + static_cast<int32_t>(col)});
        }
    }
    glyph.spans.shrink_to_fit();
    if (!glyph.spans.empty()) {
        glyph.top = glyph.spans.front().dy;
        glyph.bottom = glyph.spans.back().dy + 1;
        glyph.left = INT32_MAX;
        glyph.right = INT32_MIN;
        for (const GlyphSpan& span : glyph.spans) {
            glyph.left = std::min(glyph.left, span.x0);
            glyph.right = std::max(glyph.right, span.x1);
        }
    }
    return glyph;
}

const RealisedFont* RealiseFont(const LOGFONTA& description) {
    FontCache& cache = TheCache();
    const FontKey key = KeyOf(description);
    if (auto it = cache.fonts.find(key); it != cache.fonts.end()) return it->second.get();
    ++cache.realisations;
    auto& slot = cache.fonts[key];
    slot = Realise(cache, description);
    return slot.get();
}

}  // namespace win32::gdi

namespace win32 {

int FontRealisationCount() {
    return gdi::TheCache().realisations;
}

std::string FontFamilyName(HFONT font) {
    const gdi::RealisedFont* realised = gdi::FontOf(font);
    return realised != nullptr ? realised->family() : std::string();
}

}  // namespace win32

// Fonts are realised when created, so a missing face is known (and a null
// font returned) at once rather than at the first TextOutA.
HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lplf) {
    if (win32::trace::Enter("CreateFontIndirectA", {win32::trace::Arg(lplf)},
                            lplf != nullptr ? std::string_view(reinterpret_cast<const char*>(lplf),
                                                               sizeof(LOGFONTA))
                                            : ""))
        return nullptr;
    if (lplf == nullptr) return nullptr;
    const win32::gdi::RealisedFont* realised = win32::gdi::RealiseFont(*lplf);
    if (realised == nullptr) return nullptr;
    win32::gdi::Object object;
    object.kind = win32::gdi::Kind::kFont;
    object.font.description = *lplf;
    object.font.realised = realised;
    object.font.resolved = true;
    return static_cast<HFONT>(win32::gdi::Allocate(object));
}
