#include <algorithm>

#include "ddraw/faults.h"
#include "objects.h"
#include "ddraw/software.h"
#include "win32/host_types.h"

namespace ddraw {
namespace {

// Raised and lowered by the LiveCounted base of each DirectDraw object, surface and palette; a
// plain int with no locking.
int liveObjects = 0;

// Larger sides than this are a caller's mistake, not a display.
constexpr DWORD kMaxSide = 4096;
constexpr DWORD kKnownLevels =
    DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_NOWINDOWCHANGES | DDSCL_NORMAL | DDSCL_EXCLUSIVE;
constexpr DWORD kKnownCreateFlags =
    DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_BACKBUFFERCOUNT | DDSD_PIXELFORMAT;
// The two bits count only together; CreatePrimary rejects either one alone.
constexpr DWORD kFlipChain = DDSCAPS_FLIP | DDSCAPS_COMPLEX;

// A primary surface shown before any palette was set on it shows black.
const Palette256 kBlackPalette{};

bool SaneSide(DWORD side) {
    return side >= 1 && side <= kMaxSide;
}

// Only the display's format exists: one byte per pixel through a palette.
bool IsDisplayFormat(const DDPIXELFORMAT& pf) {
    return (pf.dwFlags & DDPF_PALETTEINDEXED8) != 0 && pf.dwRGBBitCount == 8;
}

}  // namespace

LiveCounted::LiveCounted() {
    ++liveObjects;
}
LiveCounted::~LiveCounted() {
    --liveObjects;
}

int LiveObjects() {
    return liveObjects;
}

HRESULT CreateSoftwareDirectDraw(host::Host& host, IDirectDraw** out) {
    if (out == nullptr) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (!host.HasDisplay()) {
        host.ExplainNoDisplay();
        return DDERR_NODIRECTDRAWHW;
    }
    *out = new SoftDirectDraw(host);
    return DD_OK;
}

SoftDirectDraw::SoftDirectDraw(host::Host& host) : host_(host) {}

SoftDirectDraw::~SoftDirectDraw() {
    GiveBackScreen();
    // Whatever the program still holds ends here; those pointers are not
    // used again.
    for (SoftSurface* surface : surfaces_) surface->Abandon();
    // Deletes directly, since Destroy would erase from the list this loop is walking. Abandon has
    // already made the surfaces forget their palettes and back buffers, so the order of deletion
    // does not matter.
    for (SoftSurface* surface : surfaces_) delete surface;
    for (SoftPalette* palette : palettes_) delete palette;
}

ULONG SoftDirectDraw::AddRef() {
    return ++refs_;
}

ULONG SoftDirectDraw::Release() {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
}

// Also forgets the mode, so after a change of window or a return to normal, SetDisplayMode must
// run again before a primary surface can be made. An existing primary surface stays alive.
void SoftDirectDraw::GiveBackScreen() {
    if (exclusive_) host_.ReleaseScreen();
    exclusive_ = false;
    window_ = nullptr;
    modeWidth_ = modeHeight_ = 0;
}

HRESULT SoftDirectDraw::SetCooperativeLevel(HWND hWnd, DWORD dwFlags) {
    if (HRESULT hr = CheckFault("IDirectDraw::SetCooperativeLevel"); hr != DD_OK) return hr;
    if ((dwFlags & ~kKnownLevels) != 0) return DDERR_INVALIDPARAMS;
    const bool exclusive = (dwFlags & DDSCL_EXCLUSIVE) != 0;
    const bool fullScreen = (dwFlags & DDSCL_FULLSCREEN) != 0;
    const bool normal = (dwFlags & DDSCL_NORMAL) != 0;
    // Exclusive and full screen go together; normal is the other choice.
    if (exclusive != fullScreen || exclusive == normal) return DDERR_INVALIDPARAMS;

    if (normal) {
        GiveBackScreen();
        return DD_OK;
    }
    if (hWnd == nullptr) return DDERR_INVALIDPARAMS;
    if (exclusive_ && hWnd == window_) return DD_OK;
    GiveBackScreen();  // another window takes the screen over
    if (!host_.AcquireScreen(win32::HostWindow(hWnd))) return DDERR_NOEXCLUSIVEMODE;
    exclusive_ = true;
    window_ = hWnd;
    return DD_OK;
}

HRESULT SoftDirectDraw::SetDisplayMode(DWORD dwWidth, DWORD dwHeight, DWORD dwBPP) {
    if (HRESULT hr = CheckFault("IDirectDraw::SetDisplayMode"); hr != DD_OK) return hr;
    if (!exclusive_) return DDERR_NOEXCLUSIVEMODE;
    if (dwBPP != 8) return DDERR_UNSUPPORTEDMODE;
    if (!SaneSide(dwWidth) || !SaneSide(dwHeight)) return DDERR_INVALIDMODE;
    // The primary surface is the screen's memory: its size cannot change
    // under it.
    if (primary_ != nullptr &&
        (DWORD(primary_->width()) != dwWidth || DWORD(primary_->height()) != dwHeight)) {
        return DDERR_PRIMARYSURFACEALREADYEXISTS;
    }
    // The recorded mode changes only after the host accepts the new one.
    if (!host_.SetMode(int(dwWidth), int(dwHeight))) return DDERR_UNSUPPORTEDMODE;
    modeWidth_ = int(dwWidth);
    modeHeight_ = int(dwHeight);
    return DD_OK;
}

HRESULT SoftDirectDraw::CreatePalette(DWORD dwFlags, LPPALETTEENTRY lpColorTable,
                                      LPDIRECTDRAWPALETTE* lplpPalette, IUnknown* pUnkOuter) {
    // Nulled ahead of the fault check, so an injected failure also leaves the caller a null
    // pointer.
    if (lplpPalette != nullptr) *lplpPalette = nullptr;
    if (HRESULT hr = CheckFault("IDirectDraw::CreatePalette"); hr != DD_OK) return hr;
    if (lplpPalette == nullptr || lpColorTable == nullptr) return DDERR_INVALIDPARAMS;
    if (pUnkOuter != nullptr) return CLASS_E_NOAGGREGATION;
    if (dwFlags != DDPCAPS_8BIT) return DDERR_INVALIDPARAMS;
    // Copies 256 entries, so the caller's table must be that long and need not outlive the call.
    auto* palette = new SoftPalette(*this, lpColorTable);
    palettes_.push_back(palette);
    *lplpPalette = palette;
    return DD_OK;
}

HRESULT SoftDirectDraw::CreateSurface(LPDDSURFACEDESC lpDesc, LPDIRECTDRAWSURFACE* lplpSurface,
                                      IUnknown* pUnkOuter) {
    if (lplpSurface != nullptr) *lplpSurface = nullptr;
    if (HRESULT hr = CheckFault("IDirectDraw::CreateSurface"); hr != DD_OK) return hr;
    if (lplpSurface == nullptr || lpDesc == nullptr) return DDERR_INVALIDPARAMS;
    if (pUnkOuter != nullptr) return CLASS_E_NOAGGREGATION;
    const DDSURFACEDESC& desc = *lpDesc;
    if (desc.dwSize != DDSURFACEDESC_SIZE) return DDERR_INVALIDPARAMS;
    if ((desc.dwFlags & ~kKnownCreateFlags) != 0) return DDERR_INVALIDPARAMS;
    if ((desc.dwFlags & DDSD_PIXELFORMAT) != 0 && !IsDisplayFormat(desc.ddpfPixelFormat)) {
        return DDERR_INVALIDPIXELFORMAT;
    }
    // Without DDSD_CAPS the ddsCaps field is not read, and the request counts as offscreen.
    const DWORD caps = (desc.dwFlags & DDSD_CAPS) != 0 ? desc.ddsCaps.dwCaps : 0;
    return (caps & DDSCAPS_PRIMARYSURFACE) != 0 ? CreatePrimary(desc, lplpSurface)
                                                : CreateOffscreen(desc, lplpSurface);
}

HRESULT SoftDirectDraw::CreatePrimary(const DDSURFACEDESC& desc, LPDIRECTDRAWSURFACE* out) {
    const DWORD caps = desc.ddsCaps.dwCaps;
    if ((caps & ~(DDSCAPS_PRIMARYSURFACE | kFlipChain)) != 0) return DDERR_INVALIDCAPS;
    const bool flipChain = (caps & kFlipChain) != 0;
    if (flipChain && (caps & kFlipChain) != kFlipChain) return DDERR_INVALIDCAPS;
    const bool counted = (desc.dwFlags & DDSD_BACKBUFFERCOUNT) != 0;
    // The primary surface takes the display mode's size.
    if ((desc.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) != 0) return DDERR_INVALIDPARAMS;
    // A back buffer count and the flip bits must come together, and then only a count of 1 gets
    // through.
    if (flipChain != counted) return DDERR_INVALIDPARAMS;
    if (flipChain && desc.dwBackBufferCount == 0) return DDERR_INVALIDPARAMS;
    if (flipChain && desc.dwBackBufferCount > 1) return DDERR_UNSUPPORTED;

    if (!exclusive_) return DDERR_NOEXCLUSIVEMODE;
    if (modeWidth_ == 0) return DDERR_INVALIDMODE;
    if (primary_ != nullptr) return DDERR_PRIMARYSURFACEALREADYEXISTS;

    // The primary is the emulated screen's own memory, so the host shows
    // what is copied onto it without a copy of its own.
    if (host_.ScreenBits() == nullptr || host_.ModeWidth() != modeWidth_ ||
        host_.ModeHeight() != modeHeight_)
        return DDERR_INVALIDMODE;
    // Passing the host makes this surface use the screen's memory; the back buffer below is given
    // no host and allocates its own.
    auto* primary = new SoftSurface(*this, caps | (flipChain ? DDSCAPS_FRONTBUFFER : 0), modeWidth_,
                                    modeHeight_, &host_);
    surfaces_.push_back(primary);
    if (flipChain) {
        // The back buffer's initial reference becomes the primary's through Attach, so no AddRef
        // is needed. It is listed in surfaces_ too, and so ends with this object even if the
        // primary was never released.
        auto* back =
            new SoftSurface(*this, DDSCAPS_BACKBUFFER | kFlipChain, modeWidth_, modeHeight_);
        surfaces_.push_back(back);
        primary->Attach(back);
    }
    primary_ = primary;
    *out = primary;
    return DD_OK;
}

HRESULT SoftDirectDraw::CreateOffscreen(const DDSURFACEDESC& desc, LPDIRECTDRAWSURFACE* out) {
    DWORD caps = (desc.dwFlags & DDSD_CAPS) != 0 ? desc.ddsCaps.dwCaps : 0;
    if ((caps & ~(DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY)) != 0) return DDERR_INVALIDCAPS;
    if ((desc.dwFlags & DDSD_BACKBUFFERCOUNT) != 0) return DDERR_INVALIDPARAMS;
    if ((desc.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) != (DDSD_WIDTH | DDSD_HEIGHT)) {
        return DDERR_INVALIDPARAMS;
    }
    if (!SaneSide(desc.dwWidth) || !SaneSide(desc.dwHeight)) return DDERR_INVALIDPARAMS;
    // Every surface here lives in system memory.
    caps |= DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    auto* surface = new SoftSurface(*this, caps, int(desc.dwWidth), int(desc.dwHeight));
    surfaces_.push_back(surface);
    *out = surface;
    return DD_OK;
}

// Runs when a surface's count reaches zero. The surface leaves the list before DropReferences,
// because releasing an attached back buffer can re-enter this function and erase from the same
// vector. Clearing primary_ lets a new primary be created or a mode of another size be set.
void SoftDirectDraw::Destroy(SoftSurface* surface) {
    surfaces_.erase(std::find(surfaces_.begin(), surfaces_.end(), surface));
    if (surface == primary_) primary_ = nullptr;
    surface->DropReferences();
    delete surface;
}

void SoftDirectDraw::Destroy(SoftPalette* palette) {
    palettes_.erase(std::find(palettes_.begin(), palettes_.end(), palette));
    delete palette;
}

const SoftPalette* SoftDirectDraw::ScreenPalette() const {
    return exclusive_ && primary_ != nullptr ? primary_->palette() : nullptr;
}

// Runs at the end of Unlock, ReleaseDC and BltFast. Writes to offscreen and back surfaces stop at
// the first test, so only the primary reaches the host.
void SoftDirectDraw::Copied(const SoftSurface& surface) {
    if (&surface != primary_ || !exclusive_) return;
    // After the screen was given back and taken again, the primary surface
    // is shown only once the mode matches it again.
    if (modeWidth_ != surface.width() || modeHeight_ != surface.height()) return;
    // The host's mode can differ from the one recorded here; bits() is then null.
    if (surface.bits() == nullptr) return;
    const SoftPalette* palette = surface.palette();
    host_.Present(palette != nullptr ? palette->entries().data() : kBlackPalette.data());
}

}  // namespace ddraw
