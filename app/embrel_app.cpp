/*
 * Brings up the MFC shell, sets up a 640 x 480 display with 8-bit colour and then animates inside
 * InitInstance itself. The shell command has to run before the display is created, because it
 * makes the main window whose handle Create is given. The palette and the offscreen surface
 * follow. Each pass of the loop draws on g_pOffscreen, copies that to the primary surface and
 * moves the point, so a new position shows one frame later.
 */
#include "embrel_app.h"

#include <stdlib.h>
#include <string.h>

#include "res/resource.h"
#include "display/display_device.h"
#include "display/failure_report.h"
#include "flame/flame.h"
#include "shell/about_box.h"
#include "shell/embrel_doc.h"
#include "shell/embrel_view.h"
#include "shell/main_frame.h"
#include "motion.h"

CEmbrelApp theApp;
LPDIRECTDRAWSURFACE g_pOffscreen = NULL;

static int CallRand() {
    return rand();
}

BEGIN_MESSAGE_MAP(CEmbrelApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, CEmbrelApp::OnAppAbout)
ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

// No name of our own: the framework takes it from the application title string.
CEmbrelApp::CEmbrelApp() : CWinApp(NULL) {}

CEmbrelApp::~CEmbrelApp() {}

void CEmbrelApp::OnAppAbout() {
    CAboutBox aboutBox;
    aboutBox.DoModal();
}

BOOL CEmbrelApp::InitInstance() {
    Enable3dControls();
    LoadStdProfileSettings(4);

    // The template has to be registered before ProcessShellCommand, whose default command opens a
    // new file and builds the document, frame and view from it. After AddDocTemplate the
    // application object owns the template and deletes it.
    CSingleDocTemplate* pDocTemplate =
        new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CEmbrelDoc), RUNTIME_CLASS(CMainFrame),
                               RUNTIME_CLASS(CEmbrelView));
    AddDocTemplate(pDocTemplate);

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo)) return FALSE;

    // Without a main window the handle stays NULL, and Create is still called with it.
    HWND hWnd = NULL;
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL) {
        CWnd* pMainWnd = pThread->GetMainWnd();
        if (pMainWnd != NULL) hWnd = pMainWnd->m_hWnd;
    }

    if (!theDisplay.Create(hWnd, 640, 480, 8)) {
        ReportFailure("DirectDraw creation failed", 0, 0);
        return FALSE;
    }

    PALETTEENTRY pe[256];
    BuildFlamePalette(pe);
    theDisplay.SetPalette(pe);

    if (g_pOffscreen == NULL) {
        DDSURFACEDESC ddsd;
        memset(&ddsd, 0, sizeof(ddsd));
        ddsd.dwSize = DDSURFACEDESC_SIZE;
        ddsd.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
        ddsd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        ddsd.dwWidth = 640;
        ddsd.dwHeight = 480;
        HRESULT hr = theDisplay.m_pDD->CreateSurface(&ddsd, &g_pOffscreen, NULL);
        if (hr != DD_OK) {
            ReportFailure("CreateSurface error", hr, hr);
            return FALSE;
        }
    }

    LONG x = 100;
    LONG y = 100;
    LONG dx = StartVelocity(rand());
    LONG dy = StartVelocity(rand());

    // If Escape is already down here, the program ends before any frame is drawn; the loop tests
    // the key only after a frame.
    if (IsKeyDown(GetAsyncKeyState(VK_ESCAPE))) return FALSE;

    // Should the very first size query fail, the frame uses the size the
    // surface was created with rather than an empty rectangle.
    DDSURFACEDESC ddsdFrame;
    memset(&ddsdFrame, 0, sizeof(ddsdFrame));
    ddsdFrame.dwWidth = 640;
    ddsdFrame.dwHeight = 480;
    do {
        // DirectDraw checks dwSize on entry, so it is set before each query.
        ddsdFrame.dwSize = DDSURFACEDESC_SIZE;
        g_pOffscreen->GetSurfaceDesc(&ddsdFrame);
        RECT rcCopy = {0, 0, (LONG)ddsdFrame.dwWidth, (LONG)ddsdFrame.dwHeight};

        DrawFlameFrame(g_pOffscreen, x, y);
        theDisplay.m_pPrimary->BltFast(0, 0, g_pOffscreen, &rcCopy, DDBLTFAST_NOCOLORKEY);

        MoveAndBounce(x, y, dx, dy, ddsdFrame.dwWidth, ddsdFrame.dwHeight, CallRand);
    } while (!IsKeyDown(GetAsyncKeyState(VK_ESCAPE)));

    return FALSE;
}
