// This program's own stand-in for MFC's <afxwin.h>, declaring only what Embrel uses.
// Message maps, the application, windows, documents, templates and dialogs.
#pragma once

#include "afx.h"

#include <memory>
#include <vector>

class CCmdTarget;
class CWnd;
class CFrameWnd;
class CView;
class CDocument;
class CDocTemplate;
class CWinApp;
class CRecentFileList;

// ---------------------------------------------------------------------------
// Small value types

class CPoint : public POINT {
public:
    constexpr CPoint(int initX, int initY) : POINT{initX, initY} {}
};

class CRect : public RECT {
public:
    constexpr CRect() : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// ---------------------------------------------------------------------------
// Message maps
//
// Each entry holds a thunk made by its ON_ macro for the handler's own
// signature: it unpacks WPARAM/LPARAM and calls the handler on the object as
// the map's class, so no member-function pointer is ever cast.

typedef LRESULT (*AFX_MSGTHUNK)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // WM_* (WM_COMMAND for commands)
    UINT nCode;     // commands: the notification code (CN_COMMAND)
    UINT nID;       // commands: the first id
    UINT nLastID;   // commands: the last id
    AFX_MSGTHUNK pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP*(PASCAL* pfnGetBaseMap)();  // null at the root
    const AFX_MSGMAP_ENTRY* lpEntries;           // ends with a zero entry
};

// Filled instead of calling the handler when OnCmdMsg is asked only who would handle.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

#define CN_COMMAND 0

// clang-format off
#define DECLARE_MESSAGE_MAP()                                \
protected:                                                   \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();     \
    virtual const AFX_MSGMAP* GetMessageMap() const;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                          \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }  \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() {                            \
        using ThisClass [[maybe_unused]] = theClass;                                    \
        using TheBaseClass = baseClass;                                                 \
        static constexpr AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                               \
            {0, 0, 0, 0, nullptr}};                                                     \
        static constexpr AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap,     \
                                                  &_messageEntries[0]};                 \
        return &messageMap;                                                             \
    }
// clang-format on

#define ON_COMMAND(id, memberFxn)                                          \
    {WM_COMMAND, CN_COMMAND, static_cast<WORD>(id), static_cast<WORD>(id), \
     [](CCmdTarget* pTarget, WPARAM, LPARAM) -> LRESULT {                  \
         static_cast<ThisClass*>(pTarget)->memberFxn();                    \
         return TRUE;                                                      \
     }},

#define ON_WM_CREATE()                                                                             \
    {WM_CREATE, 0, 0, 0, [](CCmdTarget* pTarget, WPARAM, LPARAM lParam) -> LRESULT {               \
         int nResult =                                                                             \
             static_cast<ThisClass*>(pTarget)->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)); \
         return nResult;                                                                           \
     }},

#define ON_WM_MOUSEMOVE()                                                                      \
    {WM_MOUSEMOVE, 0, 0, 0, [](CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam) -> LRESULT { \
         static_cast<ThisClass*>(pTarget)->OnMouseMove(static_cast<UINT>(wParam),              \
                                                       AfxPointFromLParam(lParam));            \
         return 0;                                                                             \
     }},

#define ON_WM_SETCURSOR()                                                                       \
    {WM_SETCURSOR, 0, 0, 0, [](CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam) -> LRESULT {  \
         BOOL bResult = static_cast<ThisClass*>(pTarget)->OnSetCursor(                          \
             CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam)); \
         return bResult;                                                                        \
     }},

#define ON_WM_PAINT()                                                        \
    {WM_PAINT, 0, 0, 0, [](CCmdTarget* pTarget, WPARAM, LPARAM) -> LRESULT { \
         static_cast<ThisClass*>(pTarget)->OnPaint();                        \
         return 0;                                                           \
     }},

#define ON_WM_SIZE()                                                                         \
    {WM_SIZE, 0, 0, 0, [](CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam) -> LRESULT {    \
         static_cast<ThisClass*>(pTarget)->OnSize(static_cast<UINT>(wParam), LOWORD(lParam), \
                                                  HIWORD(lParam));                           \
         return 0;                                                                           \
     }},

#define ON_WM_NCDESTROY()                                                        \
    {WM_NCDESTROY, 0, 0, 0, [](CCmdTarget* pTarget, WPARAM, LPARAM) -> LRESULT { \
         static_cast<ThisClass*>(pTarget)->OnNcDestroy();                        \
         return 0;                                                               \
     }},

// Mouse positions are signed 16-bit coordinates.
inline CPoint AfxPointFromLParam(LPARAM lParam) {
    return CPoint(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
}

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget();
    virtual ~CCmdTarget();

    // Looks the command up in this object's map chain and calls its handler.
    // With pHandlerInfo, only says whether (and by what) it would be handled.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    // The first entry for the message (and, for WM_COMMAND, code and id) in
    // the chain from pMap to the root; null when none.
    static const AFX_MSGMAP_ENTRY* PASCAL FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage,
                                                           UINT nCode, UINT nID);
};

// ---------------------------------------------------------------------------
// Device contexts, printing, data exchange, creation context

class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    CDC();
    virtual ~CDC();
    HDC m_hDC;
    BOOL Attach(HDC hDC);
    HDC Detach();
};

// BeginPaint/EndPaint around a paint request.
class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);
    virtual ~CPaintDC();
    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd;
};

class CPrintInfo {
public:
    CPrintInfo();
    BOOL m_bDirect;   // print without the print dialog (ID_FILE_PRINT_DIRECT)
    BOOL m_bPreview;  // print preview
    BOOL m_bContinuePrinting;
    UINT m_nCurPage;
    UINT m_nNumPreviewPages;
    CString m_strPageDesc;
    CRect m_rectDraw;
};

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
};

// What a frame needs to build its view (passed through CREATESTRUCT::lpCreateParams).
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// ---------------------------------------------------------------------------
// Windows

// Frame styles (the low word, unused by overlapped windows, as MFC keeps it).
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L
#define FWS_SNAPTOBARS 0x00002000L

#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)
#ifndef AFX_IDW_PANE_FIRST
#define AFX_IDW_PANE_FIRST 0xE900
#endif

// The framework's window procedure: maps the HWND to its CWnd and dispatches
// through the message maps.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
// A window class with these values, registered on first use ("Afx:..." names).
LPCSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                                  HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);
// The class frames and views are created with by default: arrow cursor and the window colour.
#define AFX_WNDFRAMEORVIEW "AfxFrameOrView"

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd();
    virtual ~CWnd();

    HWND m_hWnd;

    // The window's CWnd: its own when the framework made it, else a
    // temporary wrapper kept until the window is destroyed or the process ends.
    static CWnd* PASCAL FromHandle(HWND hWnd);
    static CWnd* PASCAL FromHandlePermanent(HWND hWnd);
    BOOL Attach(HWND hWndNew);
    HWND Detach();

    // The message being handled now (Default passes it on).
    static const MSG* PASCAL GetCurrentMessage();

    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext* pContext = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                  int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                  LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    void SetWindowText(LPCSTR lpszString);
    void GetWindowText(CString& rString) const;
    void Invalidate(BOOL bErase = TRUE);
    void GetClientRect(LPRECT lpRect) const;
    CWnd* GetParent() const;
    CFrameWnd* GetParentFrame() const;
    CWnd* GetDescendantWindow(int nID) const;
    DWORD GetStyle() const;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    // Passes the current message to the window's default processing.
    LRESULT Default();
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual void DoDataExchange(CDataExchange* pDX);
    // After the window is gone: frames and views delete themselves here.
    virtual void PostNcDestroy();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnNcDestroy();

    DECLARE_MESSAGE_MAP()

    friend LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
};

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    static const CRect rectDefault;  // the system's default place and size

    CFrameWnd();
    virtual ~CFrameWnd();

    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr,
                LPCSTR lpszMenuName = nullptr, DWORD dwExStyle = 0,
                CCreateContext* pContext = nullptr);
    // Menu, accelerators, icon and title (field windowTitle of the document
    // string) from resource nIDResource.
    virtual BOOL LoadFrame(UINT nIDResource,
                           DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    virtual void RecalcLayout(BOOL bNotify = TRUE);

    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    HACCEL m_hAccelTable;
    UINT m_nIDHelp;
    CString m_strTitle;

protected:
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    int OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    LPCSTR GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource);
    virtual void PostNcDestroy();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);

    CView* m_pViewActive;

    DECLARE_MESSAGE_MAP()
    friend class CView;
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CDocument* GetDocument() const { return m_pDocument; }

    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnDraw(CDC* pDC) = 0;

    // Printing. No printer exists on this platform: DoPreparePrinting
    // answers FALSE, as a cancelled print dialog does, so a print or
    // print-preview command ends before anything is printed.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    BOOL DoPreparePrinting(CPrintInfo* pInfo);

protected:
    CView();
    virtual ~CView();
    virtual void PostNcDestroy();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintPreview();

    CDocument* m_pDocument;

    DECLARE_MESSAGE_MAP()
    friend class CDocument;
};

// ---------------------------------------------------------------------------
// Documents and templates

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    virtual ~CDocument();

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // The full path; the title becomes its file name. With bAddToMRU the
    // path joins the application's recent-file list.
    virtual void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE);
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    void UpdateFrameCounts();

    virtual void DeleteContents();
    virtual BOOL OnNewDocument();
    // Reads the file through a CArchive and Serialize. A path that cannot be
    // opened (missing, unreadable, a directory) is reported in a message box
    // naming the path and the reason, and fails.
    virtual BOOL OnOpenDocument(LPCSTR lpszPathName);
    virtual void OnCloseDocument();
    virtual void OnChangedViewList();

    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    CDocTemplate* m_pDocTemplate;
    BOOL m_bAutoDelete;  // delete this when the last view goes
    BOOL m_bEmbedded;

protected:
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified;
    std::vector<CView*> m_viewList;

    DECLARE_MESSAGE_MAP()
};

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    virtual ~CDocTemplate();

    // Field `index` of the document string; FALSE when it is missing.
    virtual BOOL GetDocString(CString& rString, enum DocStringIndex index) const;

    virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;
    virtual void LoadTemplate();

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;  // the seven fields, "\n"-separated

protected:
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                 CRuntimeClass* pViewClass);

    DECLARE_MESSAGE_MAP()
};

class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                       CRuntimeClass* pViewClass);
    virtual ~CSingleDocTemplate();

    // A new document (null path) or one read from lpszPathName, with its
    // frame and view; the frame becomes the main window and is shown.
    virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE);
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    virtual void SetDefaultTitle(CDocument* pDocument);

    CDocument* GetOnlyDocument() const { return m_pOnlyDoc; }

protected:
    // Undoes a document and frame made by a failed OpenDocumentFile.
    void DiscardNew(CFrameWnd* pFrame, CDocument* pDocument);

    CDocument* m_pOnlyDoc;
};

// ---------------------------------------------------------------------------
// Dialogs

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual ~CDialog();

    // Shows the box built from its template modally on the host and returns
    // the id that ended it (IDOK, IDCANCEL); -1 when the template cannot be
    // loaded or the box cannot be shown.
    virtual int DoModal();
    virtual BOOL OnInitDialog();
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    void EndDialog(int nResult);

protected:
    virtual void OnOK();
    virtual void OnCancel();

    UINT m_nIDHelp;
    LPCSTR m_lpszTemplateName;  // an integer resource
    CWnd* m_pParentWnd;
    int m_nModalResult;
    BOOL m_bEnded;

    DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------------------
// The command line

class CCommandLineInfo : public CObject {
public:
    enum {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        FileNothing = -1
    } m_nShellCommand;

    CCommandLineInfo();
    virtual ~CCommandLineInfo();

    // One argument: pszParam without its flag prefix when bFlag; bLast for the final one.
    virtual void ParseParam(LPCSTR pszParam, BOOL bFlag, BOOL bLast);

    BOOL m_bShowSplash;
    BOOL m_bRunEmbedded;
    BOOL m_bRunAutomated;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

protected:
    void ParseParamFlag(LPCSTR pszParam);
    void ParseParamNotFlag(LPCSTR pszParam);
    void ParseLast(BOOL bLast);
};

// ---------------------------------------------------------------------------
// Threads and the application

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    virtual ~CWinThread();

    CWnd* m_pMainWnd;
    virtual CWnd* GetMainWnd();

    virtual BOOL InitInstance();
    // The message loop: until WM_QUIT, then ExitInstance.
    virtual int Run();
    virtual int ExitInstance();
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    MSG m_msgCur;
};

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    // Makes this the process's application object. A null name means the
    // application title, string AFX_IDS_APP_TITLE, read at AfxWinInit.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    virtual ~CWinApp();

    LPCSTR m_pszAppName;
    LPCSTR m_pszExeName;
    LPCSTR m_pszProfileName;  // the settings file's path, once LoadStdProfileSettings ran
    HINSTANCE m_hInstance;
    LPSTR m_lpCmdLine;
    int m_nCmdShow;
    CCommandLineInfo* m_pCmdInfo;  // while ProcessShellCommand prints
    CRecentFileList* m_pRecentFileList;

    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    virtual int ExitInstance();

    BOOL Enable3dControls() { return TRUE; }  // controls look three-dimensional already
    // Reads the recent-file list (nMaxMRU entries, at most 16) from the
    // settings file; an unreadable or garbled file counts as empty.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);

    void AddDocTemplate(CDocTemplate* pTemplate);
    const std::vector<CDocTemplate*>& GetDocTemplates() const { return m_templateList; }
    virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
    // Moves (or adds) the path to the front of the list and saves the list.
    virtual void AddToRecentFileList(LPCSTR lpszPathName);

    // Over the command line AfxWinMain received.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // FALSE ends the program: the command failed (see AfxShellCommandFailed)
    // or it was one that only runs and ends (print, register, unregister).
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // The settings file (an ini in the user's configuration directory).
    CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);

    afx_msg void OnFileNew();
    // No file dialog exists on this platform: behaves as a cancelled dialog.
    afx_msg void OnFileOpen();
    // No printers exist on this platform: nothing to set up.
    afx_msg void OnFilePrintSetup();
    afx_msg void OnAppExit();

protected:
    // AfxWinInit names the application when it has no name of its own.
    friend BOOL AFXAPI AfxWinInit(int argc, char** argv);
    std::vector<CDocTemplate*> m_templateList;
    std::string m_strAppNameStorage;
    std::string m_strProfileStorage;

    DECLARE_MESSAGE_MAP()
};

// The application object, the current thread's object, its main window.
CWinApp* AFXAPI AfxGetApp();
CWinThread* AFXAPI AfxGetThread();
CWnd* AFXAPI AfxGetMainWnd();
HINSTANCE AFXAPI AfxGetInstanceHandle();
HINSTANCE AFXAPI AfxGetResourceHandle();
LPCSTR AFXAPI AfxGetAppName();

// A message box captioned with the application's name.
int AFXAPI AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);

// The start-up routine: argc/argv are the program's command line (argv[0]
// its name), without the host's own options. Calls InitInstance once; FALSE
// ends at once with ExitInstance's code, TRUE runs the message loop.
int AFXAPI AfxWinMain(int argc, char** argv);
// The part of AfxWinMain that records the command line and names the
// application; tests call it alone.
BOOL AFXAPI AfxWinInit(int argc, char** argv);
