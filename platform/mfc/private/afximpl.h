// The framework's inside: the state of the one thread and helpers shared
// between its files. Not for the program's code.
#pragma once

#include "afxres.h"
#include "afxwin.h"

#include <string>

namespace afx {

inline constexpr int kMaxMru = 16;

// The framework's own string `nID` (framework_strings.cpp), or null. The
// program's string table comes first: CString::LoadString falls back on
// these only for ids the program does not have.
const char* FrameworkString(UINT nID);

// The one thread's framework state.
struct ThreadState {
    CWinApp* app = nullptr;
    CWnd* wndInit = nullptr;  // being created: attached at its first message
    MSG lastSentMsg{};        // the message being dispatched (CWnd::Default)
    int argc = 0;
    char** argv = nullptr;
    std::string cmdLine;  // argv[1..] joined, for m_lpCmdLine
    bool shellCommandFailed = false;
    bool profileNotSavedSaid = false;  // the settings file's line, once a run
};
ThreadState& State();

// The class frames and views get by default (registered on first use).
LPCSTR FrameOrViewClass();

// Whether the file name of a path compares equal on this system.
std::string FullPath(const char* path);
std::string FileTitle(const std::string& path);
// Why CFile::Open failed, as a user reads it ("not a regular file", or the
// system's text for the error).
std::string FileErrorReason(const CFileException& error);

}  // namespace afx
