// The browser build's font lookup behind fontconfig's calls: one face,
// embedded in the program's file system at link time, which every request
// gets. Its metric-compatible names are bound as strongly as the name asked
// for, as fontconfig's aliases bind them, so "Times New Roman" reads as a
// match and any other name as a fallback.
#include "fontconfig/fontconfig.h"

#include <string>
#include <utility>
#include <vector>

struct FcPattern {
    std::vector<std::pair<std::string, FcValueBinding>> families;
    std::string file;
    int index = 0;
};

namespace {

struct Face {
    const char* family;
    const char* file;
    std::vector<const char*> aliases;
};

const Face& EmbeddedFace() {
    static const Face face{"Liberation Serif", EMBREL_EMBEDDED_FACE, {"Times New Roman", "Times"}};
    return face;
}

const FcChar8* Bytes(const char* s) {
    return reinterpret_cast<const FcChar8*>(s);
}

FcPattern* FacePattern() {
    const Face& face = EmbeddedFace();
    auto* p = new FcPattern;
    p->families.emplace_back(face.family, FcValueBindingStrong);
    p->file = face.file;
    return p;
}

}  // namespace

FcBool FcInit() {
    return FcTrue;
}

void FcFini() {}

FcPattern* FcPatternCreate() {
    return new FcPattern;
}

void FcPatternDestroy(FcPattern* p) {
    delete p;
}

FcBool FcPatternAddString(FcPattern* p, const char* object, const FcChar8* s) {
    const std::string value(reinterpret_cast<const char*>(s));
    if (std::string(object) == FC_FAMILY) {
        p->families.emplace_back(value, FcValueBindingStrong);
    } else if (std::string(object) == FC_FILE) {
        p->file = value;
    }
    return FcTrue;
}

FcBool FcPatternAddInteger(FcPattern* p, const char* object, int i) {
    if (std::string(object) == FC_INDEX) p->index = i;
    return FcTrue;
}

// Weight, slant and scalability choose nothing among one face.
FcBool FcPatternAddDouble(FcPattern*, const char*, double) {
    return FcTrue;
}

FcBool FcPatternAddBool(FcPattern*, const char*, FcBool) {
    return FcTrue;
}

double FcWeightFromOpenTypeDouble(double weight) {
    return weight;
}

FcResult FcPatternGetString(const FcPattern* p, const char* object, int n, FcChar8** s) {
    const std::string name(object);
    if (name == FC_FAMILY) {
        if (n < 0 || n >= static_cast<int>(p->families.size())) return FcResultNoId;
        *s = const_cast<FcChar8*>(Bytes(p->families[n].first.c_str()));
        return FcResultMatch;
    }
    if (name == FC_FILE && n == 0 && !p->file.empty()) {
        *s = const_cast<FcChar8*>(Bytes(p->file.c_str()));
        return FcResultMatch;
    }
    return FcResultNoMatch;
}

FcResult FcPatternGetInteger(const FcPattern* p, const char* object, int n, int* i) {
    if (std::string(object) != FC_INDEX || n != 0) return FcResultNoMatch;
    *i = p->index;
    return FcResultMatch;
}

FcResult FcPatternGetWithBinding(const FcPattern* p, const char* object, int id, FcValue* v,
                                 FcValueBinding* b) {
    if (std::string(object) != FC_FAMILY) return FcResultNoMatch;
    if (id < 0 || id >= static_cast<int>(p->families.size())) return FcResultNoId;
    v->type = FcTypeString;
    v->u.s = Bytes(p->families[id].first.c_str());
    *b = p->families[id].second;
    return FcResultMatch;
}

// A name of the face's own, or one it is metric-compatible with, brings the
// face's family in with the same strength.
FcBool FcConfigSubstitute(FcConfig*, FcPattern* p, FcMatchKind) {
    const Face& face = EmbeddedFace();
    const size_t asked = p->families.size();
    for (size_t i = 0; i < asked; ++i) {
        for (const char* alias : face.aliases) {
            if (FcStrCmpIgnoreCase(Bytes(p->families[i].first.c_str()), Bytes(alias)) == 0) {
                p->families.emplace_back(face.family, p->families[i].second);
                return FcTrue;
            }
        }
    }
    return FcTrue;
}

void FcDefaultSubstitute(FcPattern*) {}

FcPattern* FcFontMatch(FcConfig*, FcPattern*, FcResult* result) {
    *result = FcResultMatch;
    return FacePattern();
}

FcFontSet* FcFontSort(FcConfig*, FcPattern*, FcBool, FcCharSet**, FcResult* result) {
    *result = FcResultMatch;
    auto** fonts = new FcPattern*[1];
    fonts[0] = FacePattern();
    return new FcFontSet{1, 1, fonts};
}

FcPattern* FcFontRenderPrepare(FcConfig*, FcPattern*, FcPattern* font) {
    return new FcPattern(*font);
}

void FcFontSetDestroy(FcFontSet* s) {
    for (int i = 0; i < s->nfont; ++i) delete s->fonts[i];
    delete[] s->fonts;
    delete s;
}

int FcStrCmpIgnoreCase(const FcChar8* s1, const FcChar8* s2) {
    auto lower = [](FcChar8 c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : int{c}; };
    for (;; ++s1, ++s2) {
        const int a = lower(*s1);
        const int b = lower(*s2);
        if (a != b || a == 0) return a - b;
    }
}
