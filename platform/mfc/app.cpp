// CWinThread and CWinApp: the application object, its templates and
// standard commands, the shell command of the command line, the message
// loop, and AfxWinMain.
#include <cstdio>
#include <string>
#include <vector>

#include "afxadv.h"
#include "afximpl.h"
#include "afxrun.h"
#include "win32/message_box.h"

namespace {
// The command line as AfxWinMain received it; argv points into it.
std::vector<std::string>& Arguments() {
    static auto* args = new std::vector<std::string>;
    return *args;
}
std::vector<char*>& ArgumentPointers() {
    static auto* ptrs = new std::vector<char*>;
    return *ptrs;
}
bool g_startFailed = false;  // AfxWinMain found no application object
}  // namespace

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::CWinThread() : m_pMainWnd(nullptr), m_msgCur{} {}
CWinThread::~CWinThread() = default;

CWnd* CWinThread::GetMainWnd() {
    return m_pMainWnd;
}
BOOL CWinThread::InitInstance() {
    return FALSE;
}

int CWinThread::Run() {
    for (;;) {
        if (!::GetMessageA(&m_msgCur, nullptr, 0, 0)) break;  // WM_QUIT
        if (!PreTranslateMessage(&m_msgCur)) {
            ::TranslateMessage(&m_msgCur);
            ::DispatchMessageA(&m_msgCur);
        }
    }
    return ExitInstance();
}

int CWinThread::ExitInstance() {
    return static_cast<int>(m_msgCur.wParam);
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
    // From the message's window up to the main window, each may take it
    // (a frame's accelerators, say).
    HWND hWndStop = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    bool reachedMain = false;
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg)) return TRUE;
        if (hWnd == hWndStop) {
            reachedMain = true;
            break;
        }
    }
    if (!reachedMain && m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr)
        return m_pMainWnd->PreTranslateMessage(pMsg);
    return FALSE;
}

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCSTR lpszAppName)
    : m_pszAppName(nullptr),
      m_pszExeName(nullptr),
      m_pszProfileName(nullptr),
      m_hInstance(nullptr),
      m_lpCmdLine(nullptr),
      m_nCmdShow(SW_SHOWNORMAL),
      m_pCmdInfo(nullptr),
      m_pRecentFileList(nullptr) {
    afx::State().app = this;
    // Without a name of its own the application takes its title string, at
    // AfxWinInit: the module's resources are not to be had before then.
    if (lpszAppName != nullptr) {
        m_strAppNameStorage = lpszAppName;
        m_pszAppName = m_strAppNameStorage.c_str();
    }
}

CWinApp::~CWinApp() {
    for (CDocTemplate* pTemplate : m_templateList) delete pTemplate;
    m_templateList.clear();
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (afx::State().app == this) afx::State().app = nullptr;
}

BOOL CWinApp::InitApplication() {
    return TRUE;
}
BOOL CWinApp::InitInstance() {
    return TRUE;
}
int CWinApp::ExitInstance() {
    return static_cast<int>(m_msgCur.wParam);
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    if (pTemplate != nullptr) m_templateList.push_back(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCSTR lpszFileName) {
    if (m_templateList.empty() || lpszFileName == nullptr) return nullptr;
    const std::string full = afx::FullPath(lpszFileName);
    return m_templateList.front()->OpenDocumentFile(full.c_str());
}

void CWinApp::OnFileNew() {
    if (m_templateList.empty()) {
        AfxMessageBox("Failed to create empty document.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_templateList.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
    // The open dialog was cancelled: there is none on this platform.
}

void CWinApp::OnFilePrintSetup() {
    // No printer to set up.
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd != nullptr) m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
    auto& argv = ArgumentPointers();
    const int argc = static_cast<int>(Arguments().size());
    for (int i = 1; i < argc; ++i) {
        LPCSTR pszParam = argv[static_cast<size_t>(i)];
        BOOL bFlag = FALSE;
        const BOOL bLast = i == argc - 1;
        // Only '-' marks a flag: on this system a leading '/' begins a path.
        if (pszParam[0] == '-') {
            bFlag = TRUE;
            ++pszParam;
        }
        rCmdInfo.ParseParam(pszParam, bFlag, bLast);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    BOOL bResult = TRUE;
    auto fail = [&bResult] {
        afx::State().shellCommandFailed = true;
        bResult = FALSE;
    };
    switch (rCmdInfo.m_nShellCommand) {
        case CCommandLineInfo::FileNew:
            // Through the application's command map, where the program
            // chooses the handler; the standard one when it has none.
            if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr)) OnFileNew();
            if (m_pMainWnd == nullptr) fail();
            break;

        case CCommandLineInfo::FileOpen:
            if (OpenDocumentFile(rCmdInfo.m_strFileName) == nullptr) fail();
            break;

        case CCommandLineInfo::FilePrintTo:
        case CCommandLineInfo::FilePrint:
            // Print the document without showing it, then end.
            m_nCmdShow = SW_HIDE;
            if (rCmdInfo.m_strFileName.IsEmpty()) {
                AfxMessageBox(rCmdInfo.m_nShellCommand == CCommandLineInfo::FilePrint
                                  ? "Nothing to print: -p needs the path of a document."
                                  : "Nothing to print: -pt needs the path of a document, then "
                                    "the printer, driver and port.",
                              MB_OK | MB_ICONEXCLAMATION);
                fail();
                break;
            }
            if (OpenDocumentFile(rCmdInfo.m_strFileName) == nullptr || m_pMainWnd == nullptr) {
                fail();
                break;
            }
            m_pCmdInfo = &rCmdInfo;
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
            m_pCmdInfo = nullptr;
            bResult = FALSE;
            break;

        case CCommandLineInfo::FileDDE:
            // Wait hidden for the shell's DDE commands; none ever come here.
            m_nCmdShow = SW_HIDE;
            break;

        case CCommandLineInfo::AppRegister:
        case CCommandLineInfo::AppUnregister:
            // There is no registry to write to or clean: done, and end.
            bResult = FALSE;
            break;

        case CCommandLineInfo::FileNothing:
            break;
    }
    return bResult;
}

CWinApp* AFXAPI AfxGetApp() {
    return afx::State().app;
}
CWinThread* AFXAPI AfxGetThread() {
    return afx::State().app;
}

CWnd* AFXAPI AfxGetMainWnd() {
    CWinThread* pThread = AfxGetThread();
    return pThread ? pThread->GetMainWnd() : nullptr;
}

// The program is the only module; USER32 takes any handle for it.
HINSTANCE AFXAPI AfxGetInstanceHandle() {
    return reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(0x00400000));
}
HINSTANCE AFXAPI AfxGetResourceHandle() {
    return AfxGetInstanceHandle();
}

LPCSTR AFXAPI AfxGetAppName() {
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->m_pszAppName : nullptr;
}

int AFXAPI AfxMessageBox(LPCSTR lpszText, UINT nType, UINT) {
    LPCSTR lpszCaption = AfxGetAppName();
    CWnd* pMainWnd = AfxGetMainWnd();
    return ::MessageBoxA(pMainWnd ? pMainWnd->m_hWnd : nullptr, lpszText,
                         lpszCaption ? lpszCaption : "Embrel", nType);
}

BOOL AFXAPI AfxWinInit(int argc, char** argv) {
    auto& args = Arguments();
    auto& ptrs = ArgumentPointers();
    args.assign(argv, argv + (argc > 0 ? argc : 0));
    ptrs.clear();
    for (std::string& a : args) ptrs.push_back(a.data());
    ptrs.push_back(nullptr);

    afx::ThreadState& state = afx::State();
    state.cmdLine.clear();
    for (size_t i = 1; i < args.size(); ++i) {
        if (i > 1) state.cmdLine += ' ';
        state.cmdLine += args[i];
    }

    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr) {
        pApp->m_hInstance = AfxGetInstanceHandle();
        pApp->m_lpCmdLine = state.cmdLine.data();
        static std::string exeName;
        exeName = args.empty() ? "embrel" : afx::FileTitle(args[0]);
        pApp->m_pszExeName = exeName.c_str();
        if (pApp->m_pszAppName == nullptr) {
            CString strTitle;
            if (strTitle.LoadString(AFX_IDS_APP_TITLE)) {
                pApp->m_strAppNameStorage = strTitle;
                pApp->m_pszAppName = pApp->m_strAppNameStorage.c_str();
            } else {
                pApp->m_pszAppName = pApp->m_pszExeName;
            }
        }
    }
    return TRUE;
}

int AFXAPI AfxWinMain(int argc, char** argv) {
    CWinThread* pThread = AfxGetThread();
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || pThread == nullptr) {
        std::fprintf(stderr, "error: the program has no application object\n");
        g_startFailed = true;
        return -1;
    }
    AfxWinInit(argc, argv);
    if (!pApp->InitApplication()) return pThread->ExitInstance();

    if (!pThread->InitInstance()) {
        // Ended without a message loop: the main window goes now.
        if (pThread->m_pMainWnd != nullptr) pThread->m_pMainWnd->DestroyWindow();
        return pThread->ExitInstance();
    }
    return pThread->Run();
}

namespace afx {

bool ShellCommandFailed() {
    return State().shellCommandFailed;
}

bool StartFailed() {
    return g_startFailed;
}

bool FailureReported() {
    return win32::FailureReported() || ShellCommandFailed() || StartFailed();
}

void ResetRunStatus() {
    State().shellCommandFailed = false;
    State().profileNotSavedSaid = false;
    g_startFailed = false;
    win32::ResetFailureReported();
}

}  // namespace afx
