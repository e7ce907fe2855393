// This program's own stand-in for fontconfig in the browser build, which has
// no fontconfig: only the calls the GDI font code makes, answered from the
// faces embedded in the program's file system (fontconfig_lite.cpp).
#pragma once

using FcChar8 = unsigned char;
using FcBool = int;
constexpr FcBool FcFalse = 0;
constexpr FcBool FcTrue = 1;

enum FcResult { FcResultMatch, FcResultNoMatch, FcResultTypeMismatch, FcResultNoId };
enum FcMatchKind { FcMatchPattern, FcMatchFont };
enum FcValueBinding { FcValueBindingWeak, FcValueBindingStrong, FcValueBindingSame };
enum FcType { FcTypeVoid, FcTypeInteger, FcTypeDouble, FcTypeString, FcTypeBool };

struct FcValue {
    FcType type;
    union {
        const FcChar8* s;
        int i;
        FcBool b;
        double d;
    } u;
};

struct FcConfig;
struct FcCharSet;
struct FcPattern;
// Owns the array and the patterns in it; FcFontSetDestroy frees both along with the set.
struct FcFontSet {
    int nfont;
    int sfont;
    FcPattern** fonts;
};

#define FC_FAMILY "family"
#define FC_FILE "file"
#define FC_INDEX "index"
#define FC_WEIGHT "weight"
#define FC_SLANT "slant"
#define FC_SCALABLE "scalable"
constexpr int FC_SLANT_ROMAN = 0;
constexpr int FC_SLANT_ITALIC = 100;

FcBool FcInit();
void FcFini();
FcPattern* FcPatternCreate();
void FcPatternDestroy(FcPattern* p);
FcBool FcPatternAddString(FcPattern* p, const char* object, const FcChar8* s);
FcBool FcPatternAddInteger(FcPattern* p, const char* object, int i);
FcBool FcPatternAddDouble(FcPattern* p, const char* object, double d);
FcBool FcPatternAddBool(FcPattern* p, const char* object, FcBool b);
// The string still belongs to the pattern, so it must not be freed or used after FcPatternDestroy.
// A family index past the last gives FcResultNoId, which ends a loop over the names.
FcResult FcPatternGetString(const FcPattern* p, const char* object, int n, FcChar8** s);
FcResult FcPatternGetInteger(const FcPattern* p, const char* object, int n, int* i);
FcResult FcPatternGetWithBinding(const FcPattern* p, const char* object, int id, FcValue* v,
                                 FcValueBinding* b);
double FcWeightFromOpenTypeDouble(double weight);
// Appends the face's family after the names asked for, with the binding of the first one that
// matches an alias; with no match the pattern is unchanged.
FcBool FcConfigSubstitute(FcConfig* config, FcPattern* p, FcMatchKind kind);
void FcDefaultSubstitute(FcPattern* p);
// Returns a new pattern for the caller to destroy.
FcPattern* FcFontMatch(FcConfig* config, FcPattern* p, FcResult* result);
FcFontSet* FcFontSort(FcConfig* config, FcPattern* p, FcBool trim, FcCharSet** csp,
                      FcResult* result);
// Returns a copy of font, so each is destroyed separately.
FcPattern* FcFontRenderPrepare(FcConfig* config, FcPattern* pat, FcPattern* font);
void FcFontSetDestroy(FcFontSet* s);
int FcStrCmpIgnoreCase(const FcChar8* s1, const FcChar8* s2);
