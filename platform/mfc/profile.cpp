// The application's settings file, $XDG_CONFIG_HOME/<app>/<app>.ini (or
// ~/.config/...), in the ini layout Windows profiles use, and the
// recent-file list kept in it. Settings are a convenience: a file that
// cannot be read or makes no sense counts as empty, and one that cannot be
// written is simply not saved.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <strings.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "afxadv.h"
#include "afximpl.h"

namespace afx {
namespace {

struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
};
using Profile = std::vector<Section>;

constexpr std::uintmax_t kMaxProfileBytes = 1 << 20;

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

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
    // A relative XDG_CONFIG_HOME is to be ignored, as the base-directory rules say.
    std::string base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        base = std::string(home) + "/.config";
    } else {
        return "";
    }
    return base + "/" + app + "/" + app + ".ini";
}

// The file's sections, or nothing when it is missing, unreadable or garbled.
std::optional<Profile> ReadProfile(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    if (std::filesystem::file_size(path, ec) > kMaxProfileBytes || ec) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    const std::string text = buffer.str();
    if (text.find('\0') != std::string::npos) return std::nullopt;

    Profile profile;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string t = Trim(line);
        if (t.empty() || t[0] == ';' || t[0] == '#') continue;
        if (t.front() == '[') {
            if (t.back() != ']' || t.size() < 3) return std::nullopt;
            profile.push_back(Section{Trim(t.substr(1, t.size() - 2)), {}});
            continue;
        }
        const size_t eq = t.find('=');
        if (eq == std::string::npos || profile.empty()) return std::nullopt;
        std::string key = Trim(t.substr(0, eq));
        if (key.empty()) return std::nullopt;
        profile.back().entries.emplace_back(std::move(key), Trim(t.substr(eq + 1)));
    }
    return profile;
}

// Writes the whole file anew through a temporary beside it, so a failure
// half-way leaves the old one intact. False when nothing could be saved.
bool WriteProfile(const std::string& path, const Profile& profile) {
    if (path.empty()) return false;
    std::error_code ec;
    const std::filesystem::path file(path);
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return false;

    std::string text;
    for (const Section& section : profile) {
        if (section.entries.empty()) continue;
        if (!text.empty()) text += "\n";
        text += "[" + section.name + "]\n";
        for (const auto& [key, value] : section.entries) text += key + "=" + value + "\n";
    }
    const std::string temp = path + ".tmp." + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    return true;
}

Section* FindSection(Profile& profile, const char* name) {
    for (Section& s : profile)
        if (SameKey(s.name, name)) return &s;
    return nullptr;
}

// Replaces the section's entries (all of them) and saves; other sections
// are kept as they were.
void WriteSection(const char* section, std::vector<std::pair<std::string, std::string>> entries) {
    const std::string path = ProfilePath();
    Profile profile = ReadProfile(path).value_or(Profile{});
    Section* s = FindSection(profile, section);
    if (s == nullptr) s = &profile.emplace_back(Section{section, {}});
    s->entries = std::move(entries);
    WriteProfile(path, profile);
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

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
    std::optional<afx::Profile> profile = afx::ReadProfile(afx::ProfilePath());
    if (profile) {
        if (afx::Section* s = afx::FindSection(*profile, lpszSection)) {
            for (const auto& [key, value] : s->entries)
                if (afx::SameKey(key, lpszEntry)) return CString(value.c_str());
        }
    }
    return CString(lpszDefault);
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
    const std::string path = afx::ProfilePath();
    afx::Profile profile = afx::ReadProfile(path).value_or(afx::Profile{});
    afx::Section* s = afx::FindSection(profile, lpszSection);
    if (s == nullptr) s = &profile.emplace_back(afx::Section{lpszSection, {}});
    auto& entries = s->entries;
    auto it = entries.begin();
    while (it != entries.end() && !afx::SameKey(it->first, lpszEntry)) ++it;
    if (lpszValue == nullptr) {  // null removes the entry
        if (it != entries.end()) entries.erase(it);
    } else if (it != entries.end()) {
        it->second = lpszValue;
    } else {
        entries.emplace_back(lpszEntry, lpszValue);
    }
    return afx::WriteProfile(path, profile);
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
    auto it = m_arrNames.begin();
    while (it != m_arrNames.end() && !(*it == full.c_str())) ++it;
    if (it == m_arrNames.end()) it = m_arrNames.end() - 1;  // the oldest falls off
    m_arrNames.erase(it);
    m_arrNames.insert(m_arrNames.begin(), CString(full.c_str()));
}

void CRecentFileList::Remove(int nIndex) {
    if (nIndex < 0 || nIndex >= m_nSize) return;
    m_arrNames.erase(m_arrNames.begin() + nIndex);
    m_arrNames.emplace_back();
}

void CRecentFileList::ReadList() {
    CWinApp* pApp = AfxGetApp();
    for (CString& name : m_arrNames) name.Empty();
    if (pApp == nullptr) return;
    int nFilled = 0;
    for (int i = 1; i <= m_nSize; ++i) {
        CString strEntry;
        strEntry.Format(m_strEntryFormat, i);
        CString strName = pApp->GetProfileString(m_strSectionName, strEntry);
        if (strName.IsEmpty()) continue;
        bool duplicate = false;
        for (int j = 0; j < nFilled; ++j) duplicate = duplicate || m_arrNames[j] == strName;
        if (!duplicate) m_arrNames[static_cast<size_t>(nFilled++)] = strName;
    }
}

void CRecentFileList::WriteList() {
    std::vector<std::pair<std::string, std::string>> entries;
    int n = 0;
    for (const CString& name : m_arrNames) {
        if (name.IsEmpty()) continue;
        CString strEntry;
        strEntry.Format(m_strEntryFormat, ++n);
        entries.emplace_back(static_cast<LPCSTR>(strEntry), static_cast<LPCSTR>(name));
    }
    afx::WriteSection(m_strSectionName, std::move(entries));
}
