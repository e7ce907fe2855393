// CCommandLineInfo: MFC's standard meanings of the program's arguments.
#include <strings.h>

#include "afximpl.h"

// These defaults stand when there are no arguments, since ParseParam is then not called.
CCommandLineInfo::CCommandLineInfo()
    : m_nShellCommand(FileNew),
      m_bShowSplash(TRUE),
      m_bRunEmbedded(FALSE),
      m_bRunAutomated(FALSE) {}

CCommandLineInfo::~CCommandLineInfo() = default;

// CWinApp::ParseCommandLine calls this once per argument, with the leading dash already removed.
void CCommandLineInfo::ParseParam(LPCSTR pszParam, BOOL bFlag, BOOL bLast) {
    if (bFlag) {
        ParseParamFlag(pszParam);
    } else {
        ParseParamNotFlag(pszParam);
    }
    ParseLast(bLast);
}

// Case is ignored, so "-PT" equals "-pt". When several flags set the command, the last one wins.
void CCommandLineInfo::ParseParamFlag(LPCSTR pszParam) {
    auto is = [pszParam](const char* name) { return ::strcasecmp(pszParam, name) == 0; };
    if (is("pt")) {
        m_nShellCommand = FilePrintTo;
    } else if (is("p")) {
        m_nShellCommand = FilePrint;
    } else if (is("register") || is("regserver")) {
        m_nShellCommand = AppRegister;
    } else if (is("unregister") || is("unregserver")) {
        m_nShellCommand = AppUnregister;
    } else if (is("dde")) {
        m_nShellCommand = FileDDE;
    } else if (is("embedding")) {
        // Started to serve an object: no new file of its own.
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
        m_nShellCommand = FileNothing;
    } else if (is("automation")) {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
        m_nShellCommand = FileNothing;
    }
    // Other flags mean nothing to the framework.
}

// Names fill the empty fields in order. The printer fields need FilePrintTo to be set already:
// "-pt a.doc lp" stores the printer "lp", while "a.doc lp -pt" drops it, as it does other names
// that find no place.
void CCommandLineInfo::ParseParamNotFlag(LPCSTR pszParam) {
    if (m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
    } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty()) {
        m_strPrinterName = pszParam;
    } else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty()) {
        m_strDriverName = pszParam;
    } else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty()) {
        m_strPortName = pszParam;
    }
}

void CCommandLineInfo::ParseLast(BOOL bLast) {
    if (!bLast) return;
    // Only the default command turns into opening the file; "-p a.doc" stays a print command.
    if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}
