// CString: a byte string with the few operations the program and the
// framework need; LoadString reads the module's string table through USER32.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "afx.h"
#include "afximpl.h"

// Wraps a std::string so that callers can use byte text through C string pointers without handling
// null: a null pointer counts as empty text when constructing, assigning, appending or comparing.
// Comparison, including the operators at the end, goes through Compare, so order is by byte value.
// LoadString and Format replace the whole content and leave it empty on failure, while
// AfxExtractSubString cuts one field out of separated text.
CString::CString() = default;
CString::CString(const CString& stringSrc) = default;
CString::CString(LPCSTR lpsz) : m_str(lpsz ? lpsz : "") {}
CString::CString(LPCSTR lpch, int nLength)
    : m_str(lpch ? std::string(lpch, static_cast<size_t>(nLength > 0 ? nLength : 0)) : "") {}
CString::~CString() = default;

CString& CString::operator=(const CString& stringSrc) = default;
CString& CString::operator=(LPCSTR lpsz) {
    m_str = lpsz ? lpsz : "";
    return *this;
}
CString& CString::operator+=(const CString& string) {
    m_str += string.m_str;
    return *this;
}
CString& CString::operator+=(LPCSTR lpsz) {
    if (lpsz) m_str += lpsz;
    return *this;
}

int CString::Compare(LPCSTR lpsz) const {
    return std::strcmp(m_str.c_str(), lpsz ? lpsz : "");
}

// Through the module's LoadStringA, as MFC reads it, into a buffer that
// grows while the text fills it (a cut keeps whole UTF-8 characters, so up
// to three bytes of room may stay unused).
BOOL CString::LoadString(UINT nID) {
    std::string buffer(256, '\0');
    int n = 0;
    for (;;) {
        n = ::LoadStringA(AfxGetResourceHandle(), nID, buffer.data(),
                          static_cast<int>(buffer.size()));
        if (static_cast<size_t>(n) + 4 < buffer.size()) break;
        buffer.resize(buffer.size() * 2);
    }
    if (n == 0) {
        const char* own = afx::FrameworkString(nID);
        m_str = own ? own : "";
        return own != nullptr;
    }
    m_str.assign(buffer.data(), static_cast<size_t>(n));
    return TRUE;
}

void CString::Format(LPCSTR lpszFormat, ...) {
    va_list args;
    va_start(args, lpszFormat);
    va_list copy;
    va_copy(copy, args);
    // This pass only measures, on a copy, because it uses up the argument list the second pass
    // needs. "File%d" with 12 gives n = 6, so the buffer takes 7 bytes for the terminator and is
    // then cut back to 6.
    int n = std::vsnprintf(nullptr, 0, lpszFormat, copy);
    va_end(copy);
    if (n < 0) {
        m_str.clear();
    } else {
        std::string out(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(out.data(), out.size(), lpszFormat, args);
        out.resize(static_cast<size_t>(n));
        m_str = std::move(out);
    }
    va_end(args);
}

CString operator+(const CString& string1, const CString& string2) {
    CString s(string1);
    s += string2;
    return s;
}
CString operator+(const CString& string, LPCSTR lpsz) {
    CString s(string);
    s += lpsz;
    return s;
}
bool operator==(const CString& s1, const CString& s2) {
    return s1.Compare(s2) == 0;
}

// Fields count from 0. With "a,,c" and ',', field 1 is empty yet returns TRUE, field 2 is "c", and
// field 3 returns FALSE because no second separator follows the skipped ones.
BOOL AFXAPI AfxExtractSubString(CString& rString, LPCSTR lpszFullString, int iSubString,
                                char chSep) {
    rString.Empty();
    if (lpszFullString == nullptr || iSubString < 0) return FALSE;
    const char* p = lpszFullString;
    for (; iSubString > 0; --iSubString) {
        p = std::strchr(p, chSep);
        if (p == nullptr) return FALSE;
        ++p;
    }
    const char* end = std::strchr(p, chSep);
    int n = end ? static_cast<int>(end - p) : static_cast<int>(std::strlen(p));
    rString = CString(p, n);
    return TRUE;
}
