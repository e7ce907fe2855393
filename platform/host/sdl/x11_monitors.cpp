#include "x11_monitors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace host {

bool NoMonitorOnX11(const char* name) {
    Display* display = XOpenDisplay(name);
    if (!display) return false;
    int eventBase = 0, errorBase = 0;
    bool none = false;
    if (XRRQueryExtension(display, &eventBase, &errorBase)) {
        none = true;
        for (int screen = 0; screen < ScreenCount(display) && none; ++screen) {
            XRRScreenResources* resources =
                XRRGetScreenResourcesCurrent(display, RootWindow(display, screen));
            if (!resources) {
                none = false;
                break;
            }
            // As SDL counts them: an output with a CRTC is switched on.
            for (int i = 0; i < resources->noutput && none; ++i) {
                XRROutputInfo* output = XRRGetOutputInfo(display, resources, resources->outputs[i]);
                if (output && output->crtc != None && output->connection != RR_Disconnected)
                    none = false;
                if (output) XRRFreeOutputInfo(output);
            }
            XRRFreeScreenResources(resources);
        }
    }
    XCloseDisplay(display);
    return none;
}

}  // namespace host
