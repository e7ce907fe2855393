#include "gdi_font.h"

#include "gdi_debug.h"
#include "gdi_objects.h"

namespace win32::gdi {

RealisedFont::RealisedFont(FT_FaceRec_* face, FT_SizeRec_* size, std::string family, int ascent,
                           int descent)
    : face_(face), size_(size), family_(std::move(family)), ascent_(ascent), descent_(descent) {}

const Glyph& RealisedFont::glyph(unsigned char c) const {
    return glyphs_[c];
}

const RealisedFont* RealiseFont(const LOGFONTA&) {
    return nullptr;
}

}  // namespace win32::gdi

namespace win32 {
int FontRealisationCount() {
    return 0;
}
std::string FontFamilyName(HFONT font) {
    const gdi::RealisedFont* realised = gdi::FontOf(font);
    return realised != nullptr ? realised->family() : std::string();
}
}  // namespace win32

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lplf) {
    if (lplf == nullptr) return nullptr;
    win32::gdi::Object object;
    object.kind = win32::gdi::Kind::Font;
    object.font.description = *lplf;
    object.font.resolved = true;
    return static_cast<HFONT>(win32::gdi::Allocate(object));
}
