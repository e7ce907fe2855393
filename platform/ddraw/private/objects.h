// The software DirectDraw's objects. The DirectDraw object keeps a list of
// every surface and palette it made: they end with it even when nobody
// released them, since a period program often never did.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "ddraw.h"
#include "host/host.h"

namespace ddraw {

class SoftDirectDraw;

// Counts every software object alive (LiveObjects reads it).
class LiveCounted {
protected:
    LiveCounted();
    ~LiveCounted();
    LiveCounted(const LiveCounted&) = delete;
    LiveCounted& operator=(const LiveCounted&) = delete;
};

// A palette keeps its colours as the host shows them, copied from the
// program's entries when it is made: a frame hands them on as they are.
using Palette256 = std::array<host::Colour, 256>;

class SoftPalette final : public IDirectDrawPalette, LiveCounted {
public:
    SoftPalette(SoftDirectDraw& owner, const PALETTEENTRY* entries);
    ~SoftPalette() = default;

    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetEntries(DWORD dwFlags, DWORD dwBase, DWORD dwNumEntries,
                                         LPPALETTEENTRY lpEntries) override;

    SoftDirectDraw& owner() const { return owner_; }
    const Palette256& entries() const { return entries_; }

private:
    SoftDirectDraw& owner_;
    ULONG refs_ = 1;
    Palette256 entries_;
};

class SoftSurface final : public IDirectDrawSurface, LiveCounted {
public:
    // Zero-filled memory of its own, or the screen's memory of `screen`,
    // which the surface clears and asks the host for at each use (the host
    // owns it and makes it anew when the mode's size changes).
    SoftSurface(SoftDirectDraw& owner, DWORD caps, int width, int height,
                host::Host* screen = nullptr);
    ~SoftSurface();

    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE BltFast(DWORD dwX, DWORD dwY, LPDIRECTDRAWSURFACE lpSrc,
                                      LPRECT lpSrcRect, DWORD dwTrans) override;
    HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS lpCaps,
                                                 LPDIRECTDRAWSURFACE* lplpSurface) override;
    HRESULT STDMETHODCALLTYPE GetDC(HDC* lphDC) override;
    HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC lpDesc) override;
    HRESULT STDMETHODCALLTYPE Lock(LPRECT lpDestRect, LPDDSURFACEDESC lpDesc, DWORD dwFlags,
                                   HANDLE hEvent) override;
    HRESULT STDMETHODCALLTYPE ReleaseDC(HDC hDC) override;
    HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE lpPalette) override;
    HRESULT STDMETHODCALLTYPE Unlock(LPVOID lpSurfaceData) override;

    // The flip chain's back buffer; the surface holds one reference to it.
    void Attach(SoftSurface* backBuffer) { attached_ = backBuffer; }
    // Gives back what this surface holds (device context, palette, attached
    // surface) so it can be deleted.
    void DropReferences();
    // The same when the DirectDraw object ends: the palette and the attached
    // surface end with it anyway, so they are forgotten, not released.
    void Abandon();

    int width() const { return width_; }
    int height() const { return height_; }
    // Null for a primary surface whose mode the host no longer has.
    const BYTE* bits() const { return Bits(); }
    const SoftPalette* palette() const { return palette_; }
    bool Busy() const { return locked_ || dc_ != nullptr; }

private:
    struct FreeBits {
        void operator()(BYTE* p) const;
    };

    BYTE* Bits() const;
    void Describe(DDSURFACEDESC& desc) const;
    // Whether `rect` (null: the whole surface) lies inside; fills `out`.
    bool ClipRect(const RECT* rect, RECT& out) const;

    SoftDirectDraw& owner_;
    ULONG refs_ = 1;
    DWORD caps_;
    int width_;
    int height_;
    LONG pitch_;
    std::unique_ptr<BYTE[], FreeBits> own_;  // null for the primary surface
    host::Host* screen_;
    SoftPalette* palette_ = nullptr;
    SoftSurface* attached_ = nullptr;
    bool locked_ = false;
    BYTE* lockedAt_ = nullptr;
    HDC dc_ = nullptr;
    // What the device context matches colours against; it must stay put for
    // the life of the context, so it is copied here when the context is made.
    std::array<PALETTEENTRY, 256> dcPalette_{};
};

class SoftDirectDraw final : public IDirectDraw, LiveCounted {
public:
    explicit SoftDirectDraw(host::Host& host);
    ~SoftDirectDraw();

    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CreatePalette(DWORD dwFlags, LPPALETTEENTRY lpColorTable,
                                            LPDIRECTDRAWPALETTE* lplpPalette,
                                            IUnknown* pUnkOuter) override;
    HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC lpDesc,
                                            LPDIRECTDRAWSURFACE* lplpSurface,
                                            IUnknown* pUnkOuter) override;
    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND hWnd, DWORD dwFlags) override;
    HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD dwWidth, DWORD dwHeight, DWORD dwBPP) override;

    // Called by a surface or palette whose last reference went.
    void Destroy(SoftSurface* surface);
    void Destroy(SoftPalette* palette);

    // The palette GDI matches colours against on a surface without one of
    // its own: the primary surface's, while the display is ours.
    const SoftPalette* ScreenPalette() const;
    // A copy onto `surface` finished: when it is the shown primary surface,
    // the host scans it out.
    void Copied(const SoftSurface& surface);

private:
    HRESULT CreatePrimary(const DDSURFACEDESC& desc, LPDIRECTDRAWSURFACE* out);
    HRESULT CreateOffscreen(const DDSURFACEDESC& desc, LPDIRECTDRAWSURFACE* out);
    void GiveBackScreen();

    host::Host& host_;
    ULONG refs_ = 1;
    bool exclusive_ = false;
    HWND window_ = nullptr;
    int modeWidth_ = 0;  // 0: no mode set while exclusive
    int modeHeight_ = 0;
    SoftSurface* primary_ = nullptr;
    std::vector<SoftSurface*> surfaces_;
    std::vector<SoftPalette*> palettes_;
};

}  // namespace ddraw
