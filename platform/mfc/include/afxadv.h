// This program's own stand-in for MFC's <afxadv.h>: the recent-file list.
#pragma once

#include "afxwin.h"

#include <vector>

// The most recently opened documents, newest first, kept in the application's
// settings file as section lpszSection, entries File1, File2 ...
class CRecentFileList {
public:
    CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize);
    virtual ~CRecentFileList();

    int GetSize() const { return m_nSize; }
    // Entries beyond those in use are empty.
    const CString& operator[](int nIndex) const { return m_arrNames[static_cast<size_t>(nIndex)]; }

    // Moves the path to the front (adding it when new); the oldest falls off.
    virtual void Add(LPCSTR lpszPathName);
    virtual void ReadList();
    virtual void WriteList();

    UINT m_nStart;  // the command id of the first entry (ID_FILE_MRU_FILE1)
    CString m_strSectionName;
    CString m_strEntryFormat;

protected:
    int m_nSize;
    std::vector<CString> m_arrNames;

private:
    // What Add put on top since the last save, newest first: a save puts
    // them on top of the list as the file has it then.
    std::vector<CString> m_arrAdded;
};
