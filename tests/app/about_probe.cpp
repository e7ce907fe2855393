// Opens the frame on the real SDL host and sends it the about command, for
// the about box's screen test. Exits 0 once the box was closed.
#include <cstdio>

#include "app/embrel_app.h"
#include "host/host.h"
#include "res/resource.h"
#include "shell/embrel_doc.h"
#include "shell/embrel_view.h"
#include "shell/main_frame.h"

int main(int argc, char** argv) {
    host::Options options;
    options.windowed = true;
    host::Install(host::Create(options));
    AfxWinInit(argc, argv);
    theApp.AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CEmbrelDoc),
                                                 RUNTIME_CLASS(CMainFrame),
                                                 RUNTIME_CLASS(CEmbrelView)));
    theApp.OnFileNew();
    if (AfxGetMainWnd() == NULL) return 1;
    AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_APP_ABOUT, 0);
    std::puts("about box closed");
    return 0;
}
