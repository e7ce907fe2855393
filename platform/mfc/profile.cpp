// The application's settings file, $XDG_CONFIG_HOME/<app>/<app>.ini (or
// ~/.config/...), in the ini layout Windows profiles use, and the
// recent-file list kept in it. Settings are a convenience: lines that make
// no sense are skipped (and kept), a file that cannot be read counts as
// empty and is not replaced, and one that cannot be written is not saved;
// either is said once a run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "afxadv.h"
#include "afximpl.h"
#include "files/config_file.h"
#include "files/ini_file.h"

namespace afx {
namespace {

constexpr std::uintmax_t kMaxProfileBytes = 1 << 20;

// The settings file's path; empty when the user has no configuration
// directory at all (no XDG_CONFIG_HOME, no HOME).
std::string ProfilePath() {
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pszProfileName != nullptr) return pApp->m_pszProfileName;
    std::string app = AfxGetAppName() ? AfxGetAppName() : "";
    if (app.empty() || app.find('/') != std::string::npos || app == "." || app == "..")
        app = "Embrel";
    const std::string folder = files::ConfigFolder(app);
    return folder.empty() ? "" : folder + "/" + app + ".ini";
}

// The file as it is now; one that cannot be read counts as empty.
files::IniFile ReadProfile(const std::string& path) {
    const files::SmallFile file =
        path.empty() ? files::SmallFile{} : files::ReadSmallFile(path, kMaxProfileBytes);
    return files::IniFile(file.status == files::SmallFile::Status::kRead ? file.text : "");
}

// Says once per run that the settings could not be kept.
void SayNotSaved(const std::string& path, const std::string& why) {
    bool& said = State().profileNotSavedSaid;
    if (said) return;
    said = true;
    std::fprintf(stderr, "embrel: the settings file %s was left as it is (%s); nothing was saved\n",
                 path.c_str(), why.c_str());
}

// One change of the file under its lock (files::UpdateIniFile), so that
// runs at the same time each change what the one before them saved. A
// file that is there but cannot be read whole is never replaced: saving
// would lose what the program could not see. False when nothing was saved.
bool UpdateProfile(const std::function<void(files::IniFile&)>& change) {
    const std::string path = ProfilePath();
    if (path.empty()) return false;
    const files::IniUpdate update =
        files::UpdateIniFile(path, kMaxProfileBytes, [&](files::IniFile& profile) {
            change(profile);
            return true;
        });
    if (update.lock == files::FileLock::Result::kTimedOut) {
        std::fprintf(stderr, "embrel: the settings file %s is saved without waiting longer (%s)\n",
                     path.c_str(), update.lockProblem.c_str());
    } else if (update.lock == files::FileLock::Result::kCannotOpen) {
        std::fprintf(stderr, "embrel: the settings file %s is saved without its lock (%s)\n",
                     path.c_str(), update.lockProblem.c_str());
    }
    // A full disk, a read-only home, a file where a folder should be.
    if (update.status != files::IniUpdate::Status::kWritten) SayNotSaved(path, update.problem);
    return update.status == files::IniUpdate::Status::kWritten;
}

}  // namespace

std::string FullPath(const char* path) {
    if (path == nullptr || *path == '\0') return "";
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    if (ec) return path;
    return full.lexically_normal().string();
}

std::string FileTitle(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace afx

namespace afx {
namespace {

// The names of a recent-file list as `lookup` gives its entries (File1 ...
// FileN), newest first, the empty ones and repeats left out.
std::vector<CString> ReadNames(const CString& format, int size,
                               const std::function<CString(LPCSTR)>& lookup) {
    std::vector<CString> names;
    for (int i = 1; i <= size; ++i) {
        CString strEntry;
        strEntry.Format(format, i);
        CString strName = lookup(strEntry);
        if (strName.IsEmpty()) continue;
        bool duplicate = false;
        for (const CString& name : names) duplicate = duplicate || name == strName;
        if (!duplicate) names.push_back(strName);
    }
    return names;
}

// `name` moved to the front of `names` (added when new), the oldest falling
// off beyond `size`.
void PutFirst(std::vector<CString>& names, const CString& name, size_t size) {
    auto it = names.begin();
    while (it != names.end() && !(*it == name)) ++it;
    if (it == names.end() && names.size() >= size) it = names.end() - 1;
    if (it != names.end()) names.erase(it);
    names.insert(names.begin(), name);
}

}  // namespace
}  // namespace afx

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
    const files::IniFile profile = afx::ReadProfile(afx::ProfilePath());
    if (const std::optional<files::IniFile::Entry> entry = profile.Get(lpszSection, lpszEntry))
        return CString(entry->value.c_str());
    return CString(lpszDefault);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (nMaxMRU == 0) return;
    const int nSize = nMaxMRU > afx::kMaxMru ? afx::kMaxMru : static_cast<int>(nMaxMRU);
    m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FILE1, "Recent File List", "File%d", nSize);
    m_pRecentFileList->ReadList();
}

void CWinApp::AddToRecentFileList(LPCSTR lpszPathName) {
    if (m_pRecentFileList == nullptr) return;
    m_pRecentFileList->Add(lpszPathName);
    m_pRecentFileList->WriteList();
}

CRecentFileList::CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart),
      m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat),
      m_nSize(nSize < 1 ? 1 : (nSize > afx::kMaxMru ? afx::kMaxMru : nSize)),
      m_arrNames(static_cast<size_t>(m_nSize)) {}

CRecentFileList::~CRecentFileList() = default;

void CRecentFileList::Add(LPCSTR lpszPathName) {
    const std::string full = afx::FullPath(lpszPathName);
    // An entry is one line of the file.
    if (full.empty() || full.find_first_of("\r\n") != std::string::npos) return;
    const CString name(full.c_str());
    std::vector<CString> names;
    for (const CString& n : m_arrNames)
        if (!n.IsEmpty()) names.push_back(n);
    afx::PutFirst(names, name, static_cast<size_t>(m_nSize));
    names.resize(static_cast<size_t>(m_nSize));
    m_arrNames = names;
    // For the next save, which puts it on top of the list as another run
    // may have saved it since.
    afx::PutFirst(m_arrAdded, name, static_cast<size_t>(m_nSize));
}

void CRecentFileList::ReadList() {
    CWinApp* pApp = AfxGetApp();
    for (CString& name : m_arrNames) name.Empty();
    m_arrAdded.clear();
    if (pApp == nullptr) return;
    std::vector<CString> names = afx::ReadNames(m_strEntryFormat, m_nSize, [&](LPCSTR entry) {
        return pApp->GetProfileString(m_strSectionName, entry);
    });
    std::copy(names.begin(), names.end(), m_arrNames.begin());
}

void CRecentFileList::WriteList() {
    // The list as the file has it now (another run may have saved it since
    // this one read it), with this run's documents on top, oldest first, as
    // Add put them; then the list's own entries only: File1 ... FileN, the
    // empty ones removed.
    const std::string section = static_cast<LPCSTR>(m_strSectionName);
    const bool saved = afx::UpdateProfile([&](files::IniFile& profile) {
        std::vector<CString> names = afx::ReadNames(m_strEntryFormat, m_nSize, [&](LPCSTR entry) {
            const std::optional<files::IniFile::Entry> found = profile.Get(section, entry);
            return CString(found ? found->value.c_str() : "");
        });
        for (auto it = m_arrAdded.rbegin(); it != m_arrAdded.rend(); ++it)
            afx::PutFirst(names, *it, static_cast<size_t>(m_nSize));
        names.resize(static_cast<size_t>(m_nSize));
        m_arrNames = names;
        int n = 0;
        for (const CString& name : m_arrNames) {
            if (name.IsEmpty()) continue;
            CString strEntry;
            strEntry.Format(m_strEntryFormat, ++n);
            profile.Set(section, {{static_cast<LPCSTR>(strEntry), static_cast<LPCSTR>(name)}});
        }
        while (n < m_nSize) {
            CString strEntry;
            strEntry.Format(m_strEntryFormat, ++n);
            profile.Remove(section, static_cast<LPCSTR>(strEntry));
        }
    });
    if (saved) m_arrAdded.clear();
}
