// CEmbrelApp: the application object, its start-up and the frame loop.
#pragma once

#include <afxwin.h>

#include "ddraw.h"

class CEmbrelApp : public CWinApp {
public:
    CEmbrelApp();
    virtual ~CEmbrelApp();

    // Sets up the shell and the screen, then runs the animation until
    // Escape. Returns FALSE on every path, so no message loop follows.
    virtual BOOL InitInstance();

    afx_msg void OnAppAbout();
    DECLARE_MESSAGE_MAP()
};

extern CEmbrelApp theApp;

// The system-memory surface every frame is drawn on before it is copied to
// the screen. Made once by InitInstance, never released by the program.
extern LPDIRECTDRAWSURFACE g_pOffscreen;
