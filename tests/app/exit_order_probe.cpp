// The real executable's main, linked exactly as the executable is, with one
// witness added: the DirectDraw object the program gets says, when it is
// finally released (which gives the screen back), whether the application
// object still exists. At exit theApp's destructor runs first, so it must
// be gone by then.
#include <stdio.h>

#include <afxwin.h>

#include "ddraw.h"
#include "ddraw/driver.h"
#include "ddraw/software.h"
#include "host/host.h"

int EmbrelMain(int argc, char** argv);  // platform/main.cpp, renamed for this probe

namespace {

class WitnessDirectDraw final : public IDirectDraw {
public:
    explicit WitnessDirectDraw(IDirectDraw* real) : m_pReal(real) {}
    ULONG AddRef() override { return m_pReal->AddRef(); }
    ULONG Release() override {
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
