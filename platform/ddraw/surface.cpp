#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "ddraw/faults.h"
#include "objects.h"
#include "win32/host_types.h"
#include "win32/surface_dc.h"

namespace ddraw {
namespace {

// Rows start on 8-byte boundaries, and the memory on a cache line, so the
// renderer's vector loops see aligned rows.
constexpr LONG kPitchAlign = 8;
constexpr std::align_val_t kBitsAlign{64};

// Rounds up to a multiple of 8: 640 stays 640, 641 becomes 648.
LONG PitchFor(int width) {
    return (LONG(width) + kPitchAlign - 1) / kPitchAlign * kPitchAlign;
}

}  // namespace

// Memory from the aligned operator new must go back through the delete of the same alignment,
// which the default deleter would not use here.
void SoftSurface::FreeBits::operator()(BYTE* p) const {
    ::operator delete(p, kBitsAlign);
}

SoftSurface::SoftSurface(SoftDirectDraw& owner, DWORD caps, int width, int height,
                         host::Host* screen)
    : owner_(owner),
      caps_(caps),
      width_(width),
      height_(height),
      pitch_(screen ? screen->ScreenPitch() : PitchFor(width)),
      screen_(screen) {
    const size_t size = size_t(pitch_) * size_t(height_);
    // For a screen surface own_ stays null and Bits goes to the host. Operator new leaves its
    // memory unset, so the memset below is what makes a new surface start at index 0.
    if (screen_ == nullptr) own_.reset(static_cast<BYTE*>(::operator new(size, kBitsAlign)));
    if (BYTE* bits = Bits()) std::memset(bits, 0, size);
}

BYTE* SoftSurface::Bits() const {
    if (screen_ == nullptr) return own_.get();
    // The screen's memory as the host has it now; none once its mode is
    // another (the surface is lost, as a real display's are then).
    const bool sameMode = screen_->ModeWidth() == width_ && screen_->ModeHeight() == height_ &&
                          screen_->ScreenPitch() == pitch_;
    return sameMode ? screen_->ScreenBits() : nullptr;
}

// Releases no palette, back buffer or device context itself: DropReferences or Abandon must have
// run first.
SoftSurface::~SoftSurface() = default;

ULONG SoftSurface::AddRef() {
    return ++refs_;
}

ULONG SoftSurface::Release() {
    const ULONG left = --refs_;
    if (left == 0) owner_.Destroy(this);
    return left;
}

void SoftSurface::DropReferences() {
    if (dc_ != nullptr) win32::DeleteSurfaceDC(dc_);
    dc_ = nullptr;
    // The member is cleared before Release, which may delete the object it pointed to.
    if (SoftPalette* palette = std::exchange(palette_, nullptr)) palette->Release();
    if (SoftSurface* attached = std::exchange(attached_, nullptr)) attached->Release();
}

void SoftSurface::Abandon() {
    if (dc_ != nullptr) win32::DeleteSurfaceDC(dc_);
    dc_ = nullptr;
    palette_ = nullptr;
    attached_ = nullptr;
}

// Rectangles are half-open: on a 640 by 480 surface, right may be 640 but left at most 639. Empty
// or inverted ones fail, and out is written only on success.
bool SoftSurface::ClipRect(const RECT* rect, RECT& out) const {
    if (rect == nullptr) {
        out = RECT{0, 0, width_, height_};
        return true;
    }
    if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right || rect->top >= rect->bottom ||
        rect->right > width_ || rect->bottom > height_) {
        return false;
    }
    out = *rect;
    return true;
}

void SoftSurface::Describe(DDSURFACEDESC& desc) const {
    // The reset below would wipe the caller's dwSize, so it is kept and put back. lpSurface ends
    // up null until Lock fills it in.
    const DWORD size = desc.dwSize;
    desc = DDSURFACEDESC{};
    desc.dwSize = size;
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT;
    desc.dwWidth = DWORD(width_);
    desc.dwHeight = DWORD(height_);
    desc.lPitch = pitch_;
    desc.ddsCaps.dwCaps = caps_;
    desc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    desc.ddpfPixelFormat.dwFlags = DDPF_PALETTEINDEXED8 | DDPF_RGB;
    desc.ddpfPixelFormat.dwRGBBitCount = 8;
    if (attached_ != nullptr) {
        desc.dwFlags |= DDSD_BACKBUFFERCOUNT;
        desc.dwBackBufferCount = 1;
    }
}

HRESULT SoftSurface::GetSurfaceDesc(LPDDSURFACEDESC lpDesc) {
    if (HRESULT hr = CheckFault("IDirectDrawSurface::GetSurfaceDesc"); hr != DD_OK) return hr;
    if (lpDesc == nullptr || lpDesc->dwSize != DDSURFACEDESC_SIZE) return DDERR_INVALIDPARAMS;
    Describe(*lpDesc);
    return DD_OK;
}

HRESULT SoftSurface::GetAttachedSurface(LPDDSCAPS lpCaps, LPDIRECTDRAWSURFACE* lplpSurface) {
    if (lplpSurface != nullptr) *lplpSurface = nullptr;
    if (HRESULT hr = CheckFault("IDirectDrawSurface::GetAttachedSurface"); hr != DD_OK) {
        return hr;
    }
    if (lpCaps == nullptr || lplpSurface == nullptr) return DDERR_INVALIDPARAMS;
    const DWORD wanted = lpCaps->dwCaps;
    // The back buffer must have every wanted bit, so DDSCAPS_BACKBUFFER finds it, while a request
    // adding a bit it lacks does not. The reference added below belongs to the caller.
    if (attached_ == nullptr || wanted == 0 || (attached_->caps_ & wanted) != wanted) {
        return DDERR_NOTFOUND;
    }
    attached_->AddRef();
    *lplpSurface = attached_;
    return DD_OK;
}

HRESULT SoftSurface::SetPalette(LPDIRECTDRAWPALETTE lpPalette) {
    if (HRESULT hr = CheckFault("IDirectDrawSurface::SetPalette"); hr != DD_OK) return hr;
    SoftPalette* palette = nullptr;
    if (lpPalette != nullptr) {
        // A palette of another DirectDraw object could end before this
        // surface does.
        palette = dynamic_cast<SoftPalette*>(lpPalette);
        if (palette == nullptr || &palette->owner() != &owner_) return DDERR_INVALIDOBJECT;
        palette->AddRef();
    }
    // The new palette gained its reference first, so setting the one already set keeps it alive: a
    // count of 1 goes to 2 and back to 1. Nothing is presented here; new colours reach the host
    // with the next Copied.
    if (SoftPalette* old = std::exchange(palette_, palette)) old->Release();
    return DD_OK;
}

HRESULT SoftSurface::Lock(LPRECT lpDestRect, LPDDSURFACEDESC lpDesc, DWORD /*dwFlags*/,
                          HANDLE hEvent) {
    // DDLOCK_WAIT changes nothing: on one thread, a busy surface stays busy.
    if (HRESULT hr = CheckFault("IDirectDrawSurface::Lock"); hr != DD_OK) return hr;
    if (lpDesc == nullptr || lpDesc->dwSize != DDSURFACEDESC_SIZE || hEvent != nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    if (Busy()) return DDERR_SURFACEBUSY;
    RECT rect;
    if (!ClipRect(lpDestRect, rect)) return DDERR_INVALIDRECT;
    BYTE* bits = Bits();
    if (bits == nullptr) return DDERR_SURFACELOST;
    // For a rectangle from (10, 2) to (50, 12) and a pitch of 640, this is 2 * 640 + 10 = 1290
    // bytes in; the caller then gets a width of 40 and a height of 10, but still steps by lPitch.
    BYTE* at = bits + size_t(rect.top) * size_t(pitch_) + size_t(rect.left);
    Describe(*lpDesc);
    // The size of what was locked, so a caller that walks dwHeight rows of
    // dwWidth bytes from lpSurface stays inside the rectangle.
    lpDesc->dwWidth = DWORD(rect.right - rect.left);
    lpDesc->dwHeight = DWORD(rect.bottom - rect.top);
    lpDesc->lpSurface = at;
    locked_ = true;
    lockedAt_ = at;
    return DD_OK;
}

HRESULT SoftSurface::Unlock(LPVOID lpSurfaceData) {
    if (HRESULT hr = CheckFault("IDirectDrawSurface::Unlock"); hr != DD_OK) return hr;
    if (!locked_) return DDERR_NOTLOCKED;
    // Takes null or exactly the address Lock returned; a mismatch leaves the surface locked.
    if (lpSurfaceData != nullptr && lpSurfaceData != lockedAt_) return DDERR_INVALIDPARAMS;
    locked_ = false;
    lockedAt_ = nullptr;
    owner_.Copied(*this);  // what was written on the screen's memory is shown
    return DD_OK;
}

HRESULT SoftSurface::GetDC(HDC* lphDC) {
    if (lphDC != nullptr) *lphDC = nullptr;
    if (HRESULT hr = CheckFault("IDirectDrawSurface::GetDC"); hr != DD_OK) return hr;
    if (lphDC == nullptr) return DDERR_INVALIDPARAMS;
    if (locked_) return DDERR_SURFACEBUSY;
    if (dc_ != nullptr) return DDERR_DCALREADYCREATED;

    BYTE* bits = Bits();
    if (bits == nullptr) return DDERR_SURFACELOST;
    const SoftPalette* palette = palette_ != nullptr ? palette_ : owner_.ScreenPalette();
    if (palette != nullptr)
        win32::CopyColours(palette->entries().data(), dcPalette_.size(), dcPalette_.data());
    win32::SurfaceBits target;
    target.bits = bits;
    target.width = width_;
    target.height = height_;
    target.pitch = pitch_;
    target.palette = palette != nullptr ? dcPalette_.data() : nullptr;
    HDC dc = win32::CreateSurfaceDC(target);
    if (dc == nullptr) return DDERR_GENERIC;
    dc_ = dc;
    *lphDC = dc;
    return DD_OK;
}

HRESULT SoftSurface::ReleaseDC(HDC hDC) {
    if (HRESULT hr = CheckFault("IDirectDrawSurface::ReleaseDC"); hr != DD_OK) return hr;
    if (hDC == nullptr || hDC != dc_) return DDERR_INVALIDPARAMS;
    win32::DeleteSurfaceDC(dc_);
    dc_ = nullptr;
    owner_.Copied(*this);
    return DD_OK;
}

HRESULT SoftSurface::BltFast(DWORD dwX, DWORD dwY, LPDIRECTDRAWSURFACE lpSrc, LPRECT lpSrcRect,
                             DWORD dwTrans) {
    if (HRESULT hr = CheckFault("IDirectDrawSurface::BltFast"); hr != DD_OK) return hr;
    if (lpSrc == nullptr) return DDERR_INVALIDPARAMS;
    auto* source = dynamic_cast<SoftSurface*>(lpSrc);
    if (source == nullptr) return DDERR_INVALIDOBJECT;
    constexpr DWORD kColorKeys = DDBLTFAST_SRCCOLORKEY | DDBLTFAST_DESTCOLORKEY;
    if ((dwTrans & ~(kColorKeys | DDBLTFAST_WAIT)) != 0) return DDERR_INVALIDPARAMS;
    if ((dwTrans & kColorKeys) != 0) return DDERR_UNSUPPORTED;

    RECT from;
    if (!source->ClipRect(lpSrcRect, from)) return DDERR_INVALIDRECT;
    const LONG width = from.right - from.left;
    const LONG height = from.bottom - from.top;
    // Summed in 64 bits because 32 would wrap: 4294967295 plus a width of 1 would give 0 and pass.
    // Nothing is clipped; a copy that does not fit is refused.
    if (uint64_t(dwX) + uint64_t(width) > uint64_t(width_) ||
        uint64_t(dwY) + uint64_t(height) > uint64_t(height_)) {
        return DDERR_INVALIDRECT;
    }
    if (Busy() || source->Busy()) return DDERR_SURFACEBUSY;
    const BYTE* srcBits = source->Bits();
    BYTE* dstBits = Bits();
    if (srcBits == nullptr || dstBits == nullptr) return DDERR_SURFACELOST;

    const BYTE* src = srcBits + size_t(from.top) * size_t(source->pitch_) + size_t(from.left);
    BYTE* dst = dstBits + size_t(dwY) * size_t(pitch_) + size_t(dwX);
    // Holds only when the rows have no padding, such as 640 bytes with a pitch of 640. A 641-wide
    // surface with a pitch of 648 goes row by row.
    if (width == pitch_ && source->pitch_ == pitch_) {
        std::memmove(dst, src, size_t(pitch_) * size_t(height));  // whole rows: one copy
    } else if (source == this && LONG(dwY) > from.top) {
        // Overlapping copy downwards within one surface: bottom row first.
        for (LONG row = height - 1; row >= 0; --row) {
            // Copying 5 rows from row 0 to row 2 top first would overwrite row 2 before it was
            // read.
            std::memmove(dst + size_t(row) * size_t(pitch_), src + size_t(row) * size_t(pitch_),
                         size_t(width));
        }
    } else {
        // Top row first suits copies upwards and between surfaces; memmove covers a sideways
        // overlap within one row.
        for (LONG row = 0; row < height; ++row) {
            std::memmove(dst + size_t(row) * size_t(pitch_),
                         src + size_t(row) * size_t(source->pitch_), size_t(width));
        }
    }
    owner_.Copied(*this);
    return DD_OK;
}

}  // namespace ddraw
