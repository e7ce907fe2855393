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
#include <sstream>
#include <string>
#include <strings.h>
#include <utility>
#include <vector>

#include "afxadv.h"
#include "afximpl.h"
#include "files/config_file.h"
#include "files/file_lock.h"
#include "files/output_file.h"

namespace afx {
namespace {

// The file as its lines, kept as they were read: only the entries the
// program changes are rewritten, so other sections, comments and lines it
// does not understand survive every save.
// A file written by a Windows editor may start with a UTF-8 byte-order
// mark and end its lines with CR LF: both are read past and written back
// as they were, so the file stays what its editor expects.
struct Profile {
    std::vector<std::string> lines;
    bool byteOrderMark = false;
    bool crlf = false;
};

// What one line is, as the reader understands it.

constexpr std::uintmax_t kMaxProfileBytes = 1 << 20;

bool SameKey(const std::string& a, const char* b) {
    return ::strcasecmp(a.c_str(), b) == 0;
}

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

// A file that is there but cannot be read whole is never replaced: saving
// would lose what the program could not see.
struct ReadResult {
    Profile profile;
    bool writable = true;
    std::string why;  // when not writable
};

ReadResult ReadProfile(const std::string& path) {
    ReadResult r;
    if (path.empty()) {
        r.writable = false;
        return r;
    }
    files::SmallFile file = files::ReadSmallFile(path, kMaxProfileBytes);
    switch (file.status) {
        case files::SmallFile::Status::kMissing:
        case files::SmallFile::Status::kCannotLook:
            return r;  // a first save makes it
        case files::SmallFile::Status::kRefused:
            r.writable = false;
            r.why = file.problem;
            return r;
        case files::SmallFile::Status::kRead:
            break;
    }
    std::string& text = file.text;
    if (files::HasByteOrderMark(text)) {
        r.profile.byteOrderMark = true;
        text.erase(0, 3);
    }
    std::istringstream lines(text);
    size_t withCr = 0;
    for (std::string line; std::getline(lines, line);) {
        withCr += !line.empty() && line.back() == '\r';
        r.profile.lines.push_back(line);
    }
    // Most of its ended lines decide, so a stray CR in a file of LF lines
    // stays where it was.
    const size_t ended = r.profile.lines.size() - (!text.empty() && text.back() != '\n');
    r.profile.crlf = withCr * 2 > ended;
    if (r.profile.crlf) {
        for (std::string& line : r.profile.lines) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
        }
    }
    return r;
}

// Says once per run that the settings could not be kept.
void SayNotSaved(const std::string& path, const std::string& why) {
    bool& said = State().profileNotSavedSaid;
    if (said) return;
    said = true;
    std::fprintf(stderr, "embrel: the settings file %s was left as it is (%s); nothing was saved\n",
                 path.c_str(), why.c_str());
}

// Writes the whole file anew (files::WriteWholeFile), so a failure
// half-way leaves the old one intact. False when nothing could be saved,
// with `reason`.
bool WriteProfile(const std::string& path, const Profile& profile, std::string* reason) {
    std::string text = profile.byteOrderMark ? files::kByteOrderMark : "";
    const char* const end = profile.crlf ? "\r\n" : "\n";
    for (const std::string& line : profile.lines) text += line + end;
    return files::WriteWholeFile(path, text, reason);
}

// The lines [begin, end) of the section `name` (after its header); begin ==
// end == the header's index + 1 for an empty one, npos when there is none.
// The first section of that name counts, as the reader takes it.
std::pair<size_t, size_t> FindSection(const Profile& profile, const char* name) {
    const std::vector<std::string>& lines = profile.lines;
    for (size_t i = 0; i < lines.size(); ++i) {
        const files::IniLine k = files::ClassifyIniLine(lines[i]);
        if (k.kind != files::IniLine::kSection || !SameKey(k.name, name)) continue;
        size_t end = i + 1;
        while (end < lines.size() &&
               files::ClassifyIniLine(lines[end]).kind != files::IniLine::kSection)
            ++end;
        return {i + 1, end};
    }
    return {std::string::npos, std::string::npos};
}

std::optional<std::string> FindEntry(const Profile& profile, const char* section, const char* key) {
    const auto [begin, end] = FindSection(profile, section);
    if (begin == std::string::npos) return std::nullopt;
    for (size_t i = begin; i < end; ++i) {
        const files::IniLine k = files::ClassifyIniLine(profile.lines[i]);
        if (k.kind == files::IniLine::kSetting && SameKey(k.name, key)) return k.value;
    }
    return std::nullopt;
}

// Sets (or, with no value, removes) entries of one section, leaving every
// other line where it was. New entries follow the section's last entry; a
// new section goes at the end, after a blank line.
void SetEntries(Profile& profile, const char* section,
                const std::vector<std::pair<std::string, std::optional<std::string>>>& entries) {
    std::vector<std::string>& lines = profile.lines;
    for (const auto& [key, value] : entries) {
        auto [begin, end] = FindSection(profile, section);
        if (begin == std::string::npos) {
            if (!value) continue;
            if (!lines.empty() && !files::Trim(lines.back()).empty()) lines.emplace_back();
            // Appended: GCC 12 reads "[" + std::string as an overlapping copy.
            lines.push_back(std::string("[").append(section).append("]"));
            begin = end = lines.size();
        }
        size_t insertAt = begin;
        bool done = false;
        for (size_t i = begin; i < end; ++i) {
            const files::IniLine k = files::ClassifyIniLine(lines[i]);
            if (k.kind != files::IniLine::kSetting) continue;
            insertAt = i + 1;
            if (!SameKey(k.name, key.c_str())) continue;
            if (value) {
                lines[i] = key + "=" + *value;
            } else {
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            }
            done = true;
            break;
        }
        if (!done && value) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), key + "=" + *value);
        }
    }
}

using Entries = std::vector<std::pair<std::string, std::optional<std::string>>>;

// One read, change and save of the file, under its lock, so that runs at
// the same time each change what the one before them saved: `change` gives
// the entries from the file as it is then. False when nothing was saved.
bool UpdateProfile(const char* section, const std::function<Entries(const Profile&)>& change) {
    const std::string path = ProfilePath();
    files::FileLock lock;
    std::string why;
    const files::FileLock::Result locked = path.empty()
                                               ? files::FileLock::Result::kNoLock
                                               : lock.Lock(path, files::kSettingsLockWaitMs, &why);
    if (locked == files::FileLock::Result::kTimedOut) {
        std::fprintf(stderr, "embrel: the settings file %s is saved without waiting longer (%s)\n",
                     path.c_str(), why.c_str());
    } else if (locked == files::FileLock::Result::kCannotOpen) {
        std::fprintf(stderr, "embrel: the settings file %s is saved without its lock (%s)\n",
                     path.c_str(), why.c_str());
    }
    ReadResult read = ReadProfile(path);
    if (!read.writable) {
        if (!read.why.empty()) SayNotSaved(path, read.why);
        return false;
    }
    SetEntries(read.profile, section, change(read.profile));
    // A full disk, a read-only home, a file where a folder should be.
    std::string reason;
    if (!WriteProfile(path, read.profile, &reason)) {
        SayNotSaved(path, reason);
        return false;
    }
    return true;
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
    const afx::ReadResult read = afx::ReadProfile(afx::ProfilePath());
    if (std::optional<std::string> value = afx::FindEntry(read.profile, lpszSection, lpszEntry))
        return CString(value->c_str());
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
    const bool saved = afx::UpdateProfile(m_strSectionName, [&](const afx::Profile& profile) {
        std::vector<CString> names = afx::ReadNames(m_strEntryFormat, m_nSize, [&](LPCSTR entry) {
            std::optional<std::string> value = afx::FindEntry(profile, m_strSectionName, entry);
            return CString(value ? value->c_str() : "");
        });
        for (auto it = m_arrAdded.rbegin(); it != m_arrAdded.rend(); ++it)
            afx::PutFirst(names, *it, static_cast<size_t>(m_nSize));
        names.resize(static_cast<size_t>(m_nSize));
        m_arrNames = names;
        afx::Entries entries;
        int n = 0;
        for (const CString& name : m_arrNames) {
            if (name.IsEmpty()) continue;
            CString strEntry;
            strEntry.Format(m_strEntryFormat, ++n);
            entries.emplace_back(static_cast<LPCSTR>(strEntry),
                                 std::string(static_cast<LPCSTR>(name)));
        }
        while (n < m_nSize) {
            CString strEntry;
            strEntry.Format(m_strEntryFormat, ++n);
            entries.emplace_back(static_cast<LPCSTR>(strEntry), std::nullopt);
        }
        return entries;
    });
    if (saved) m_arrAdded.clear();
}
