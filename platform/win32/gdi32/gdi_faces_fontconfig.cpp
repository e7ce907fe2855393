// The desktop's faces, found by fontconfig: a name is matched without regard
// to case, and the aliases fontconfig binds strongly to it (the
// metric-compatible faces that stand in for a Windows face) count as it.
#include <fontconfig/fontconfig.h>

#include "win32/gdi_faces.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build's leak check: the block of fontconfig's configuration
// kept to the end (see FontconfigReady) is reachable from no pointer it can
// see. Only fontconfig's own allocations are left out.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
// And says nothing of it at exit: a run's stderr stays the program's.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif

namespace win32::gdi {
namespace {

bool FontconfigReady() {
    static const bool ready = [] {
        // The configuration is kept to the end and never finalised: other
        // users of fontconfig in the process (the window decorations that
        // Wayland's SDL driver loads draw their titles through cairo) may
        // still hold its caches at exit, and FcFini asserts on those.
        return FcInit() == FcTrue;
    }();
    return ready;
}

bool IsGeneric(const char* name) {
    for (const char* generic :
         {"serif", "sans-serif", "sans", "monospace", "mono", "cursive", "fantasy", "system-ui"}) {
        if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(name),
                               reinterpret_cast<const FcChar8*>(generic)) == 0) {
            return true;
        }
    }
    return false;
}

FcPattern* SubstitutedPattern(const char* family, int weight, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return nullptr;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddDouble(pattern, FC_WEIGHT, FcWeightFromOpenTypeDouble(weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

// Whether fontconfig's match is the family asked for: the name itself or
// one of the aliases bound as strongly (the metric-compatible faces that
// stand in for it), not a default fontconfig falls back on for unknown names.
bool MatchIsRequested(FcPattern* pattern, FcPattern* match) {
    FcChar8* matched = nullptr;
    for (int m = 0; FcPatternGetString(match, FC_FAMILY, m, &matched) == FcResultMatch; ++m) {
        FcValue value;
        FcValueBinding binding;
        for (int i = 0;
             FcPatternGetWithBinding(pattern, FC_FAMILY, i, &value, &binding) == FcResultMatch;
             ++i) {
            if (binding != FcValueBindingWeak && value.type == FcTypeString &&
                FcStrCmpIgnoreCase(value.u.s, matched) == 0) {
                return true;
            }
        }
    }
    return false;
}

void Add(FcPattern* font, std::vector<FaceSource>* out) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return;
    FaceSource source;
    source.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(font, FC_INDEX, 0, &source.index);
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
        source.family = reinterpret_cast<const char*>(family);
    out->push_back(std::move(source));
}

}  // namespace

std::vector<FaceSource> FindFaces(const std::string& name, int weight, bool italic) {
    std::vector<FaceSource> faces;
    if (!FontconfigReady()) return faces;
    if (!name.empty()) {
        if (FcPattern* pattern = SubstitutedPattern(name.c_str(), weight, italic)) {
            FcResult result;
            if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
                if (IsGeneric(name.c_str()) || MatchIsRequested(pattern, match)) Add(match, &faces);
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pattern);
        }
    }
    // Then the installed serif faces, best first.
    if (FcPattern* pattern = SubstitutedPattern("serif", weight, italic)) {
        FcResult result;
        if (FcFontSet* fonts = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result)) {
            for (int i = 0; i < fonts->nfont; ++i) {
                if (FcPattern* font = FcFontRenderPrepare(nullptr, pattern, fonts->fonts[i])) {
                    Add(font, &faces);
                    FcPatternDestroy(font);
                }
            }
            FcFontSetDestroy(fonts);
        }
        FcPatternDestroy(pattern);
    }
    return faces;
}

}  // namespace win32::gdi
