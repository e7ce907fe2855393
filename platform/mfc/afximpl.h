// The framework's inside: ids it names itself, the state of the one thread,
// and helpers shared between its files. Not for the program's code.
#pragma once

#include "afxwin.h"

#include <string>

namespace afx {

// Framework ids (the values the resources use for them).
inline constexpr UINT kIdsAppTitle = 0xE000;  // AFX_IDS_APP_TITLE
inline constexpr UINT kIdsUntitled = 0xF000;  // AFX_IDS_UNTITLED, when the module has it
inline constexpr UINT kIdFileNew = 0xE100;
inline constexpr UINT kIdFileOpen = 0xE101;
inline constexpr UINT kIdFilePrintSetup = 0xE106;
inline constexpr UINT kIdFilePrint = 0xE107;
inline constexpr UINT kIdFilePrintDirect = 0xE108;
inline constexpr UINT kIdFileMruFile1 = 0xE110;
inline constexpr UINT kIdAppExit = 0xE141;
inline constexpr UINT kIdwPaneFirst = 0xE900;
inline constexpr int kMaxMru = 16;

// The one thread's framework state.
struct ThreadState {
    CWinApp* app = nullptr;
    CWnd* wndInit = nullptr;  // being created: attached at its first message
    MSG lastSentMsg{};        // the message being dispatched (CWnd::Default)
    int argc = 0;
    char** argv = nullptr;
    std::string cmdLine;  // argv[1..] joined, for m_lpCmdLine
    bool shellCommandFailed = false;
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
