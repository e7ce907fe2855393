// CFile over a POSIX descriptor, and CArchive, the file a document's
// Serialize is given.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "afx.h"
#include "afximpl.h"
#include "afxwin.h"

// Wraps a POSIX descriptor as a file object that accepts regular files only, with an archive as a
// thin directional layer on top. Open checks the path, opens it without blocking, checks the
// descriptor again and only then stores it in m_hFile, where -1 means closed. Reading, writing and
// length calls test that member first and return 0 or FALSE on a closed file. Failures come back
// as results, with details in an optional CFileException.
IMPLEMENT_DYNAMIC(CFile, CObject)

std::string afx::FileErrorReason(const CFileException& error) {
    // This cause carries error number 0, for which strerror would describe a success.
    if (error.m_cause == CFileException::invalidFile) return "not a regular file";
    return std::strerror(error.m_lOsError);
}

CFile::CFile() = default;
CFile::~CFile() {
    Close();
}

BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    // The previous file is closed even if the new one then fails to open.
    Close();
    auto fail = [&](int err) {
        if (pError) {
            pError->m_lOsError = err;
            pError->m_strFileName = lpszFileName;
            switch (err) {
                case ENOENT:
                    pError->m_cause = CFileException::fileNotFound;
                    break;
                case ENOTDIR:
                case ENAMETOOLONG:
                    pError->m_cause = CFileException::badPath;
                    break;
                case EACCES:
                case EPERM:
                case EISDIR:
                    pError->m_cause = CFileException::accessDenied;
                    break;
                default:
                    pError->m_cause = CFileException::generic;
                    break;
            }
        }
        return FALSE;
    };
    auto notRegular = [&] {
        if (pError) {
            pError->m_lOsError = 0;
            pError->m_strFileName = lpszFileName;
            pError->m_cause = CFileException::invalidFile;
        }
        return FALSE;
    };
    if (lpszFileName == nullptr || *lpszFileName == '\0') return fail(ENOENT);

    int flags = O_CLOEXEC;
    // The low two bits choose the access: modeRead | shareDenyWrite is 0x20, and 0x20 & 3 is 0, so
    // it opens read-only. The share bit plays no part here.
    switch (nOpenFlags & 3) {
        case modeWrite:
            flags |= O_WRONLY;
            break;
        case modeReadWrite:
            flags |= O_RDWR;
            break;
        default:
            flags |= O_RDONLY;
            break;
    }
    if (nOpenFlags & modeCreate) flags |= O_CREAT | O_TRUNC;
    // Opening a FIFO waits for its other end: look first, then open without
    // waiting and look again at what was opened.
    struct stat st {};
    // A failed stat is no error yet: the file may be about to be created, or open will give the
    // reason. Directories go on, to be reported as EISDIR.
    if (::stat(lpszFileName, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        return notRegular();
    int fd = ::open(lpszFileName, flags | O_NONBLOCK, 0666);
    // ENXIO is what a non-blocking, write-only open of a FIFO without a reader gives; it is
    // reported as EINVAL.
    if (fd < 0) return fail(errno == ENXIO ? EINVAL : errno);
    // Linux opens a directory for reading; a document cannot be one.
    int err = ::fstat(fd, &st) != 0 ? errno : (S_ISDIR(st.st_mode) ? EISDIR : 0);
    if (err == 0 && !S_ISREG(st.st_mode)) {
        ::close(fd);
        return notRegular();
    }
    // Non-blocking mode was only for the open; it is taken off so that later reads and writes
    // behave normally.
    if (err == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) err = errno;
    if (err != 0) {
        ::close(fd);
        // The code was saved in err, so the close above cannot change what is reported.
        return fail(err);
    }
    m_hFile = fd;
    m_strFileName = lpszFileName;
    return TRUE;
}

DWORD CFile::GetPosition() const {
    if (m_hFile < 0) return 0;
    // Seeking by 0 from the current place reports the offset without moving it.
    off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
    return pos < 0 ? 0 : static_cast<DWORD>(pos);
}

DWORD CFile::GetLength() const {
    struct stat st;
    if (m_hFile < 0 || ::fstat(m_hFile, &st) != 0) return 0;
    return static_cast<DWORD>(st.st_size);
}

void CFile::Close() {
    if (m_hFile >= 0) ::close(m_hFile);
    // Marks the file closed, so a second Close, such as the destructor's, does nothing.
    m_hFile = -1;
}

// The archive borrows the file: neither its Close nor its destructor closes it.
CArchive::CArchive(CFile* pFile, UINT nMode) : m_pFile(pFile), m_nMode(nMode) {}
CArchive::~CArchive() = default;
