// Opens the frame on the real SDL host and shows the about box, for the
// about box's screen test: through the frame's about command ("command"),
// or straight from a CAboutBox ("direct"), which also prints the id that
// ended it. Exits 0 once the box was closed.
#include <cstdio>
#include <cstring>

#include "app/embrel_app.h"
#include "host/host.h"
#include "res/resource.h"
#include "shell/about_box.h"
#include "shell/embrel_doc.h"
#include "shell/embrel_view.h"
#include "shell/main_frame.h"

int main(int argc, char** argv) {
    const bool direct = argc > 1 && std::strcmp(argv[1], "direct") == 0;
    host::Options options;
    options.windowed = true;
    std::string why;
    host::Install(host::Create(options, &why));
    AfxWinInit(argc, argv);
    theApp.AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CEmbrelDoc),
                                                 RUNTIME_CLASS(CMainFrame),
                                                 RUNTIME_CLASS(CEmbrelView)));
    theApp.OnFileNew();
    if (AfxGetMainWnd() == NULL) return 1;
    if (direct) {
        CAboutBox box;
        const int result = box.DoModal();
        std::printf("about box closed: %d\n", result);
    } else {
        AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_APP_ABOUT, 0);
        std::puts("about box closed");
    }
    return 0;
}
