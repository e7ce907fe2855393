// This program's own stand-in for MFC's <afx.h>, declaring only what Embrel uses.
// The core: objects and run-time classes, strings, files and archives.
#pragma once

#include <windows.h>

#include <string>

// MFC's decoration macros mean nothing on this target.
#define AFXAPI
#define PASCAL
#define afx_msg

class CObject;
class CArchive;
class CString;

// ---------------------------------------------------------------------------
// Run-time classes

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;  // 0xFFFF: creatable, not serialisable
    CObject*(PASCAL* m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass;  // the list of all run-time classes

    // A new object on the heap made by its default constructor; null for a
    // class that is not dynamically creatable.
    CObject* CreateObject();
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

// One per class: enters the class's record in the list during static initialisation.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

// Calls pfn for every registered run-time class, most recently registered first.
void AFXAPI AfxDoForAllClasses(void (*pfn)(const CRuntimeClass* pClass, void* pContext),
                               void* pContext);
// The head of the list (follow m_pNextClass for the rest).
CRuntimeClass* AFXAPI AfxGetFirstRuntimeClass();

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)         \
public:                                     \
    static CRuntimeClass class##class_name; \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* PASCAL CreateObject();

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)             \
    CRuntimeClass class_name::class##class_name = {                                      \
        #class_name, static_cast<int>(sizeof(class_name)), wSchema,                      \
        pfnNew,      RUNTIME_CLASS(base_class_name),       nullptr};                     \
    static const AFX_CLASSINIT afxClassInit##class_name(&class_name::class##class_name); \
    CRuntimeClass* class_name::GetRuntimeClass() const {                                 \
        return RUNTIME_CLASS(class_name);                                                \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                \
    CObject* PASCAL class_name::CreateObject() {                        \
        return new class_name; /* NOLINT(bugprone-macro-parentheses) */ \
    }                                                                   \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

class CObject {
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject();
    virtual void Serialize(CArchive& ar);

    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    static CRuntimeClass classCObject;

    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

protected:
    CObject();
};

// ---------------------------------------------------------------------------
// Strings (bytes, as the program's ANSI calls see them)

class CString {
public:
    CString();
    CString(const CString& stringSrc);
    CString(LPCSTR lpsz);
    CString(LPCSTR lpch, int nLength);
    ~CString();

    CString& operator=(const CString& stringSrc);
    CString& operator=(LPCSTR lpsz);
    CString& operator+=(const CString& string);
    CString& operator+=(LPCSTR lpsz);

    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    operator LPCSTR() const { return m_str.c_str(); }

    int Compare(LPCSTR lpsz) const;

    // The string `nID` of the module's string table, else the framework's own;
    // FALSE (and empty) when neither has it (an empty string counts as none).
    BOOL LoadString(UINT nID);
    void Format(LPCSTR lpszFormat, ...) __attribute__((format(printf, 2, 3)));

private:
    std::string m_str;
};

CString operator+(const CString& string1, const CString& string2);
CString operator+(const CString& string, LPCSTR lpsz);
bool operator==(const CString& s1, const CString& s2);

// Field `iSubString` of `lpszFullString`, fields separated by `chSep`.
BOOL AFXAPI AfxExtractSubString(CString& rString, LPCSTR lpszFullString, int iSubString,
                                char chSep = '\n');

// ---------------------------------------------------------------------------
// Files and archives

class CFileException {
public:
    enum {
        none,
        generic,
        fileNotFound,
        badPath,
        accessDenied,
        invalidFile,
        sharingViolation,
        endOfFile
    };
    int m_cause = none;
    int m_lOsError = 0;  // errno
    CString m_strFileName;
};

// A file by POSIX descriptor. Errors are reported through the results
// (this program's code throws no exceptions).
class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyWrite = 0x0020,
        modeCreate = 0x1000,
    };

    CFile();
    virtual ~CFile();

    // A directory is refused (EISDIR), as it cannot be read as a document;
    // so is anything else that is not a regular file (invalidFile: a FIFO
    // or a device would block or never end), checked without blocking.
    virtual BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    virtual DWORD GetPosition() const;
    virtual DWORD GetLength() const;
    virtual void Close();

private:
    int m_hFile = -1;
    CString m_strFileName;
};

class CDocument;

// A document's view of a file while it is loaded or stored. The program's
// Serialize reads and writes nothing, so the archive offers no reading or
// writing of its own.
class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

    CArchive(CFile* pFile, UINT nMode);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    CFile* GetFile() const { return m_pFile; }

    void Close() { m_pFile = nullptr; }

    CDocument* m_pDocument = nullptr;

private:
    CFile* m_pFile;
    UINT m_nMode;
};
