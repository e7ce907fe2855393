// The real executable's main, linked exactly as the executable is, with one
// witness added: the DirectDraw object the program gets says, when it is
// finally released (which gives the screen back), whether the application
// object still exists. At exit theApp's destructor runs first, so it must
// be gone by then. With EMBREL_EXIT_ORDER_WAIT set, it also waits just
// before that last release (reading the keys meanwhile, as a run does, so
// the host still talks to its display) until SIGUSR1 comes, so that a test
// can look at the screen there: still the program's, though theApp and the
// frame window are gone.
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <afxwin.h>

#include "ddraw.h"
#include "ddraw/driver.h"
#include "ddraw/software.h"
#include "host/host.h"

int EmbrelMain(int argc, char** argv);  // platform/main.cpp, renamed for this probe

namespace {

volatile sig_atomic_t g_goOn = 0;

extern "C" void OnGoOn(int) {
    g_goOn = 1;
}

void WaitForTheTest() {
    signal(SIGUSR1, OnGoOn);
    fprintf(stderr, "exit order: waiting before the last release, the application object %s\n",
            AfxGetApp() != NULL ? "still alive" : "already destroyed");
    fflush(stderr);
    for (int i = 0; i < 1200 && !g_goOn; ++i) {  // a minute at most
        GetAsyncKeyState(VK_SHIFT);
        usleep(50000);
    }
}

class WitnessDirectDraw final : public IDirectDraw {
public:
    explicit WitnessDirectDraw(IDirectDraw* real) : m_pReal(real) {}
    ULONG AddRef() override {
        ++m_refs;
        return m_pReal->AddRef();
    }
    ULONG Release() override {
        if (--m_refs == 0 && getenv("EMBREL_EXIT_ORDER_WAIT") != NULL) WaitForTheTest();
        ULONG left = m_pReal->Release();
        if (left == 0) {
            fprintf(stderr,
                    "exit order: the screen was given back with the application object %s\n",
                    AfxGetApp() != NULL ? "still alive" : "already destroyed");
            delete this;
        }
        return left;
    }
    HRESULT CreatePalette(DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE* out,
                          IUnknown* outer) override {
        return m_pReal->CreatePalette(flags, entries, out, outer);
    }
    HRESULT CreateSurface(LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* out,
                          IUnknown* outer) override {
        return m_pReal->CreateSurface(desc, out, outer);
    }
    HRESULT SetCooperativeLevel(HWND hWnd, DWORD flags) override {
        return m_pReal->SetCooperativeLevel(hWnd, flags);
    }
    HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bpp) override {
        return m_pReal->SetDisplayMode(width, height, bpp);
    }

private:
    IDirectDraw* m_pReal;
    ULONG m_refs = 1;
};

}  // namespace

int main(int argc, char** argv) {
    ddraw::SetDriver([](IDirectDraw** out) {
        IDirectDraw* real = NULL;
        HRESULT hr = ddraw::CreateSoftwareDirectDraw(host::Current(), &real);
        if (hr == DD_OK) *out = new WitnessDirectDraw(real);
        return hr;
    });
    return EmbrelMain(argc, argv);
}
