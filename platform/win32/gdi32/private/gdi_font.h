// Fonts realised through fontconfig and FreeType, cached by description with
// their monochrome glyphs, so the same font asked for again costs a lookup.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "wingdi.h"

struct FT_FaceRec_;
struct FT_SizeRec_;

namespace win32::gdi {

// One run of set pixels of a glyph: row `dy` below the baseline (negative is
// above), columns [x0, x1) right of the pen position.
struct GlyphSpan {
    int32_t dy;
    int32_t x0;
    int32_t x1;
};

struct Glyph {
    int32_t advance = 0;
    std::vector<GlyphSpan> spans;  // row by row, top to bottom
    // The box around the spans: rows [top, bottom) and columns [left,
    // right), measured as the spans are. Empty when there are no spans.
    int32_t top = 0, bottom = 0, left = 0, right = 0;
};

// Where an opened face came from, shared by every size made from it: a
// face whose glyphs cannot be loaded (a damaged file) is named once a run.
struct FaceOrigin {
    std::string name;           // "the font file PATH", or what a face in memory is
    bool outlinesLost = false;  // it opened, but without its glyphs' outlines
    bool said = false;
};

class RealisedFont {
public:
    RealisedFont(FT_FaceRec_* face, FT_SizeRec_* size, FaceOrigin* origin, std::string family,
                 int ascent, int descent);
    RealisedFont(const RealisedFont&) = delete;
    RealisedFont& operator=(const RealisedFont&) = delete;

    // Cell metrics in pixels: the text point is the cell's top-left corner
    // and the baseline lies `ascent` rows below it.
    int ascent() const { return ascent_; }
    int height() const { return ascent_ + descent_; }
    const std::string& family() const { return family_; }

    // The glyph of an ANSI (Windows-1252) byte, rasterised on first use.
    const Glyph& glyph(unsigned char c) const;

private:
    // The glyph could not be had: the face's file is said to be damaged.
    void SayDamaged() const;

    FT_FaceRec_* face_;
    FT_SizeRec_* size_;
    FaceOrigin* origin_;
    std::string family_;
    int ascent_;
    int descent_;
    mutable std::array<Glyph, 256> glyphs_;
    mutable std::array<bool, 256> ready_{};
};

// The realised font for a description, from the cache when it was seen
// before; null when no face at all can be had (said once on stderr).
const RealisedFont* RealiseFont(const LOGFONTA& description);

}  // namespace win32::gdi
