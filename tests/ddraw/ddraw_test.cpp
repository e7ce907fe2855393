// The software DirectDraw on the scripted host: results, surfaces, copies
// onto the screen, device contexts and the lifetime of what it hands out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>

#include "ddraw.h"
#include "ddraw/driver.h"
#include "ddraw/faults.h"
#include "ddraw/software.h"
#include "support/scripted_host.h"
#include "win32/gdi_debug.h"
#include "win32/host_types.h"

namespace {

// A made-up handle value. The tests only pass it to SetCooperativeLevel and compare it with what
// the host reports back, so no real window has to exist.
const HWND kWindow = reinterpret_cast<HWND>(uintptr_t{0x4242});
// A non-null start value for out parameters, never to be dereferenced. A failing call must
// overwrite it with null, so a call that leaves its out parameter untouched fails the null check
// that follows.
IDirectDrawSurface* const kJunkSurface = reinterpret_cast<IDirectDrawSurface*>(uintptr_t{1});

// Zeroes the whole structure first, so any field not set here reads as 0, and fills in the size
// because calls refuse a description whose dwSize is wrong. Desc(0, 0) is the blank form that Lock
// and GetSurfaceDesc are given to fill in.
DDSURFACEDESC Desc(DWORD flags, DWORD caps, DWORD width = 0, DWORD height = 0) {
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof desc);
    desc.dwSize = DDSURFACEDESC_SIZE;
    desc.dwFlags = flags;
    desc.ddsCaps.dwCaps = caps;
    desc.dwWidth = width;
    desc.dwHeight = height;
    return desc;
}

// Leaves width and height at 0 and unflagged, since the primary surface takes its size from the
// display mode and a description that names one is refused.
DDSURFACEDESC PrimaryDesc() {
    DDSURFACEDESC desc = Desc(DDSD_CAPS | DDSD_BACKBUFFERCOUNT,
                              DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX);
    desc.dwBackBufferCount = 1;
    return desc;
}

DDSURFACEDESC OffscreenDesc(DWORD width, DWORD height) {
    return Desc(DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY,
                width, height);
}

// Gives the three channels different values at nearly every index, so swapped channels or a
// shifted index show up. Entry 5, for example, is red 5, green 250, blue 2.
std::array<PALETTEENTRY, 256> Ramp() {
    std::array<PALETTEENTRY, 256> p{};
    for (int i = 0; i < 256; ++i) p[i] = {BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
    return p;
}

class DDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = &test_support::InstallScriptedHost();
        ddraw::ClearFaults();
        ddraw::ResetDriver();
        ASSERT_EQ(ddraw::LiveObjects(), 0);
        gdiHandles_ = win32::GdiHandleCount();
    }

    void TearDown() override {
        // Expects the test to have left exactly one reference on dd_. A test that ends the object
        // itself must set dd_ to null, as ReleasingDirectDrawGivesTheScreenBackAndEndsEverything
        // does with std::exchange. The counts below only make sense after this release.
        if (dd_ != nullptr) dd_->Release();
        ddraw::ClearFaults();
        EXPECT_EQ(ddraw::LiveObjects(), 0);
        EXPECT_EQ(win32::GdiHandleCount(), gdiHandles_);
    }

    // Call this at most once in a test: a second call would overwrite dd_, and the first object
    // would stay alive and fail the count in TearDown.
    void Open() { ASSERT_EQ(DirectDrawCreate(nullptr, &dd_, nullptr), DD_OK); }

    // The order matters. SetDisplayMode answers DDERR_NOEXCLUSIVEMODE until the exclusive level is
    // set, and a primary surface can only be made once both steps are done.
    void TakeScreen(DWORD width = 640, DWORD height = 480) {
        Open();
        ASSERT_EQ(dd_->SetCooperativeLevel(kWindow, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
        ASSERT_EQ(dd_->SetDisplayMode(width, height, 8), DD_OK);
    }

    // Takes the description by value so that temporaries can be passed although CreateSurface
    // wants a pointer. It uses EXPECT because ASSERT cannot be used in a function that returns a
    // value; after a failure the caller gets null unless the call wrote something else.
    IDirectDrawSurface* Make(DDSURFACEDESC desc) {
        IDirectDrawSurface* surface = nullptr;
        EXPECT_EQ(dd_->CreateSurface(&desc, &surface, nullptr), DD_OK);
        return surface;
    }

    // CreatePalette takes its entries through a non-const pointer, hence the copy. That copy is
    // gone when this returns, so the palette must have stored the entries and not the pointer.
    IDirectDrawPalette* MakePalette(const std::array<PALETTEENTRY, 256>& entries) {
        auto copy = entries;
        IDirectDrawPalette* palette = nullptr;
        EXPECT_EQ(dd_->CreatePalette(DDPCAPS_8BIT, copy.data(), &palette, nullptr), DD_OK);
        return palette;
    }

    // Returns with the surface still locked. The caller has to unlock it before any copy or GetDC,
    // which would otherwise answer DDERR_SURFACEBUSY. With a rectangle, lpSurface points at that
    // rectangle's top left pixel.
    static DDSURFACEDESC Locked(IDirectDrawSurface* surface, RECT* rect = nullptr) {
        DDSURFACEDESC desc = Desc(0, 0);
        EXPECT_EQ(surface->Lock(rect, &desc, 0, nullptr), DD_OK);
        return desc;
    }

    test_support::ScriptedHost* host_ = nullptr;
    IDirectDraw* dd_ = nullptr;
    int gdiHandles_ = 0;
};

TEST_F(DDrawTest, DirectDrawCreateRefusesBadCallsAndLeavesOutNull) {
    GUID guid{};
    IUnknown* outer = reinterpret_cast<IUnknown*>(uintptr_t{8});
    struct Case {
        const char* name;
        GUID* guid;
        IUnknown* outer;
        bool display;
        HRESULT expected;
    };
    // Each row has just one thing wrong, so the result can be traced to it. The junk start value
    // of dd shows that the out parameter is nulled on every refusal.
    for (const Case& c : {
             Case{"outer object", nullptr, outer, true, CLASS_E_NOAGGREGATION},
             Case{"a GUID", &guid, nullptr, true, DDERR_INVALIDDIRECTDRAWGUID},
             Case{"no display", nullptr, nullptr, false, DDERR_NODIRECTDRAWHW},
         }) {
        SCOPED_TRACE(c.name);
        host_->SetHasDisplay(c.display);
        IDirectDraw* dd = reinterpret_cast<IDirectDraw*>(uintptr_t{1});
        EXPECT_EQ(DirectDrawCreate(c.guid, &dd, c.outer), c.expected);
        EXPECT_EQ(dd, nullptr);
    }
    // The host still has no display from the last row, so this also shows that a missing out
    // parameter is answered before the display is considered.
    EXPECT_EQ(DirectDrawCreate(nullptr, nullptr, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(ddraw::LiveObjects(), 0);
}

TEST_F(DDrawTest, DriverSeamDecidesWhatDirectDrawCreateGives) {
    // This driver never touches its out parameter, so the null expected below has to come from
    // DirectDrawCreate itself.
    ddraw::SetDriver([](IDirectDraw**) { return E_FAIL; });
    IDirectDraw* dd = reinterpret_cast<IDirectDraw*>(uintptr_t{1});
    EXPECT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), E_FAIL);
    EXPECT_EQ(dd, nullptr);

    ddraw::ResetDriver();
    Open();
    // The one live object is the DirectDraw object that the restored driver made.
    EXPECT_EQ(ddraw::LiveObjects(), 1);
}

TEST_F(DDrawTest, CooperativeLevelRules) {
    Open();
    struct Case {
        HWND hwnd;
        DWORD flags;
        HRESULT expected;
    };
    for (const Case& c : {
             Case{nullptr, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN, DDERR_INVALIDPARAMS},
             Case{kWindow, DDSCL_EXCLUSIVE, DDERR_INVALIDPARAMS},
             Case{kWindow, DDSCL_FULLSCREEN, DDERR_INVALIDPARAMS},
             Case{kWindow, 0, DDERR_INVALIDPARAMS},
             Case{kWindow, DDSCL_NORMAL | DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN, DDERR_INVALIDPARAMS},
             Case{kWindow, 0x100000 | DDSCL_NORMAL, DDERR_INVALIDPARAMS},
             Case{nullptr, DDSCL_NORMAL, DD_OK},
         }) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags);
        EXPECT_EQ(dd_->SetCooperativeLevel(c.hwnd, c.flags), c.expected);
        EXPECT_FALSE(host_->ScreenAcquired());
    }

    EXPECT_EQ(dd_->SetCooperativeLevel(kWindow, 0x11), DD_OK);
    EXPECT_TRUE(host_->ScreenAcquired());
    EXPECT_EQ(host_->ScreenWindow(), win32::HostWindow(kWindow));
    EXPECT_EQ(dd_->SetCooperativeLevel(kWindow, 0x11), DD_OK);  // again: nothing changes
    EXPECT_EQ(host_->AcquireCount(), 1);

    // Back to normal gives the screen back.
    EXPECT_EQ(dd_->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
    EXPECT_FALSE(host_->ScreenAcquired());
    EXPECT_EQ(host_->ReleaseCount(), 1);
}

TEST_F(DDrawTest, ExclusiveModeFailsWhenTheHostRefusesTheScreen) {
    Open();
    host_->SetAcquireFails(true);
    // A refused screen must leave the object at its old level. The SetDisplayMode call below
    // checks that: it still answers as if exclusive mode had never been asked for.
    EXPECT_EQ(dd_->SetCooperativeLevel(kWindow, 0x11), DDERR_NOEXCLUSIVEMODE);
    EXPECT_EQ(dd_->SetDisplayMode(640, 480, 8), DDERR_NOEXCLUSIVEMODE);
}

TEST_F(DDrawTest, DisplayModeRules) {
    Open();
    EXPECT_EQ(dd_->SetDisplayMode(640, 480, 8), DDERR_NOEXCLUSIVEMODE);
    ASSERT_EQ(dd_->SetCooperativeLevel(kWindow, 0x11), DD_OK);
    struct Case {
        DWORD width, height, bpp;
        HRESULT expected;
    };
    // Only 8 bits per pixel is supported, and a size of zero or 5000 is out of range. The good
    // mode has to stay last, because the primary surface made below takes its size from it.
    for (const Case& c : {
             Case{640, 480, 16, DDERR_UNSUPPORTEDMODE},
             Case{640, 480, 0, DDERR_UNSUPPORTEDMODE},
             Case{0, 480, 8, DDERR_INVALIDMODE},
             Case{640, 0, 8, DDERR_INVALIDMODE},
             Case{5000, 480, 8, DDERR_INVALIDMODE},
             Case{640, 480, 8, DD_OK},
         }) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.bpp);
        EXPECT_EQ(dd_->SetDisplayMode(c.width, c.height, c.bpp), c.expected);
    }
    IDirectDrawSurface* primary = Make(PrimaryDesc());
    // The screen's memory cannot change size under the primary surface.
    EXPECT_EQ(dd_->SetDisplayMode(320, 200, 8), DDERR_PRIMARYSURFACEALREADYEXISTS);
    // Setting the mode already in force changes no memory, so it is accepted even while the
    // primary surface exists.
    EXPECT_EQ(dd_->SetDisplayMode(640, 480, 8), DD_OK);
    primary->Release();
}

TEST_F(DDrawTest, CreateSurfaceRefusesBadDescriptions) {
    // The screen is taken first so that the rows for primary surfaces fail because of their
    // description and not for want of a mode.
    TakeScreen();
    DDPIXELFORMAT rgb16{};
    rgb16.dwSize = sizeof rgb16;
    rgb16.dwFlags = DDPF_RGB;
    rgb16.dwRGBBitCount = 16;
    struct Case {
        const char* name;
        DDSURFACEDESC desc;
        HRESULT expected;
    };
    std::vector<Case> cases = {
        {"offscreen without size", Desc(DDSD_CAPS, DDSCAPS_OFFSCREENPLAIN), DDERR_INVALIDPARAMS},
        {"offscreen width only", Desc(DDSD_CAPS | DDSD_WIDTH, DDSCAPS_OFFSCREENPLAIN, 64),
         DDERR_INVALIDPARAMS},
        {"zero width", OffscreenDesc(0, 10), DDERR_INVALIDPARAMS},
        {"huge height", OffscreenDesc(10, 5000), DDERR_INVALIDPARAMS},
        {"primary with a size",
         Desc(DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, DDSCAPS_PRIMARYSURFACE, 640, 480),
         DDERR_INVALIDPARAMS},
        {"flip without complex",
         Desc(DDSD_CAPS | DDSD_BACKBUFFERCOUNT, DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP),
         DDERR_INVALIDCAPS},
        {"flip chain without count",
         Desc(DDSD_CAPS, DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX),
         DDERR_INVALIDPARAMS},
        {"offscreen flip chain",
         Desc(DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_FLIP, 8, 8),
         DDERR_INVALIDCAPS},
    };
    // The accepted size is 108, so 107 and 109 test both sides of it. With 8-byte pointers the
    // structure itself is larger than 108 and its sizeof must be refused; where the two are equal,
    // the check below skips the row.
    for (DWORD size : {0u, 107u, 109u, DWORD(sizeof(DDSURFACEDESC))}) {
        if (size == DDSURFACEDESC_SIZE) continue;
        Case c{"dwSize", OffscreenDesc(8, 8), DDERR_INVALIDPARAMS};
        c.desc.dwSize = size;
        cases.push_back(c);
    }
    Case sixteen{"16-bit pixels", OffscreenDesc(8, 8), DDERR_INVALIDPIXELFORMAT};
    // The pixel format only counts when this flag is set. Without it the surface would take the
    // display's format.
    sixteen.desc.dwFlags |= DDSD_PIXELFORMAT;
    sixteen.desc.ddpfPixelFormat = rgb16;
    cases.push_back(sixteen);

    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for every row, so each refusal has to null the pointer by itself.
        IDirectDrawSurface* surface = kJunkSurface;
        EXPECT_EQ(dd_->CreateSurface(&c.desc, &surface, nullptr), c.expected);
        EXPECT_EQ(surface, nullptr);
    }

    DDSURFACEDESC fine = OffscreenDesc(8, 8);
    IDirectDrawSurface* surface = kJunkSurface;
    // The DirectDraw object merely serves as a non-null outer pointer here. The description is a
    // good one, so aggregation is the only ground for refusal.
    EXPECT_EQ(dd_->CreateSurface(&fine, &surface, reinterpret_cast<IUnknown*>(dd_)),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(surface, nullptr);
    EXPECT_EQ(dd_->CreateSurface(&fine, nullptr, nullptr), DDERR_INVALIDPARAMS);
    // Only the DirectDraw object is alive, so no refused call left a partly made surface behind.
    EXPECT_EQ(ddraw::LiveObjects(), 1);
}

// Walks through the setup one step at a time. The same description is answered with
// DDERR_NOEXCLUSIVEMODE, then DDERR_INVALIDMODE once the level is set, and succeeds once there is
// a mode as well.
TEST_F(DDrawTest, PrimaryNeedsTheModeAndIsOneOfAKind) {
    Open();
    DDSURFACEDESC desc = PrimaryDesc();
    IDirectDrawSurface* primary = kJunkSurface;
    EXPECT_EQ(dd_->CreateSurface(&desc, &primary, nullptr), DDERR_NOEXCLUSIVEMODE);
    EXPECT_EQ(primary, nullptr);
    ASSERT_EQ(dd_->SetCooperativeLevel(kWindow, 0x11), DD_OK);
    EXPECT_EQ(dd_->CreateSurface(&desc, &primary, nullptr), DDERR_INVALIDMODE);
    ASSERT_EQ(dd_->SetDisplayMode(320, 200, 8), DD_OK);

    primary = Make(desc);
    ASSERT_NE(primary, nullptr);
    IDirectDrawSurface* second = kJunkSurface;
    EXPECT_EQ(dd_->CreateSurface(&desc, &second, nullptr), DDERR_PRIMARYSURFACEALREADYEXISTS);
    EXPECT_EQ(second, nullptr);

    EXPECT_EQ(primary->Release(), 0u);
    EXPECT_EQ(ddraw::LiveObjects(), 1);  // its back buffer went with it
    // Succeeds only if releasing the first primary surface also cleared the record that one
    // exists. This second one is left for TearDown to end through dd_.
    second = Make(desc);
    EXPECT_NE(second, nullptr);
}

TEST_F(DDrawTest, PrimaryTakesTheModeAndCarriesOneBackBuffer) {
    TakeScreen(320, 200);
    IDirectDrawSurface* primary = Make(PrimaryDesc());
    ASSERT_NE(primary, nullptr);

    DDSURFACEDESC desc = Desc(0, 0);
    // A non-null start value, so the null check below means something: GetSurfaceDesc must clear
    // the pixel address, which is handed out only by Lock.
    desc.lpSurface = &desc;
    ASSERT_EQ(primary->GetSurfaceDesc(&desc), DD_OK);
    EXPECT_EQ(desc.dwSize, DWORD(DDSURFACEDESC_SIZE));
    // Masked to the flags that matter here, so the surface is free to report others as well.
    EXPECT_EQ(desc.dwFlags & (DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT),
              DWORD(DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT));
    EXPECT_EQ(desc.dwWidth, 320u);
    EXPECT_EQ(desc.dwHeight, 200u);
    // The width of 320 is already a multiple of 8, so the pitch adds no padding.
    EXPECT_EQ(desc.lPitch, 320);
    EXPECT_EQ(desc.dwBackBufferCount, 1u);
    EXPECT_NE(desc.ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE, 0u);
    EXPECT_EQ(desc.ddpfPixelFormat.dwFlags, DWORD(DDPF_PALETTEINDEXED8 | DDPF_RGB));
    EXPECT_EQ(desc.ddpfPixelFormat.dwRGBBitCount, 8u);
    EXPECT_EQ(desc.lpSurface, nullptr);

    DDSCAPS caps{DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* back = nullptr;
    ASSERT_EQ(primary->GetAttachedSurface(&caps, &back), DD_OK);
    ASSERT_NE(back, nullptr);
    DDSURFACEDESC backDesc = Desc(0, 0);
    ASSERT_EQ(back->GetSurfaceDesc(&backDesc), DD_OK);
    EXPECT_EQ(backDesc.dwWidth, 320u);
    EXPECT_EQ(backDesc.dwHeight, 200u);
    EXPECT_NE(backDesc.ddsCaps.dwCaps & DDSCAPS_BACKBUFFER, 0u);
    // The fetch added a reference; the primary surface keeps its own.
    EXPECT_EQ(back->Release(), 1u);

    IDirectDrawSurface* none = kJunkSurface;
    // The back buffer is still valid after the Release above because the primary surface holds it.
    // Nothing is attached to the back buffer itself.
    EXPECT_EQ(back->GetAttachedSurface(&caps, &none), DDERR_NOTFOUND);
    EXPECT_EQ(none, nullptr);

    // The rest of desc is still filled in from the successful call, so the size is the only thing
    // wrong.
    desc.dwSize = 0;
    EXPECT_EQ(primary->GetSurfaceDesc(&desc), DDERR_INVALIDPARAMS);
}

TEST_F(DDrawTest, OffscreenSurfacesStartZeroedWithPitchRoundedToEight) {
    Open();  // offscreen surfaces need no exclusive mode
    struct Case {
        DWORD width;
        LONG pitch;
    };
    // The pitch is the width rounded up to the next multiple of 8: 13 becomes 16 and 641 becomes
    // 648, while 8 and 640 stay as they are.
    for (const Case& c : {Case{1, 8}, Case{8, 8}, Case{13, 16}, Case{640, 640}, Case{641, 648}}) {
        SCOPED_TRACE(c.width);
        IDirectDrawSurface* surface = Make(OffscreenDesc(c.width, 3));
        ASSERT_NE(surface, nullptr);
        DDSURFACEDESC desc = Locked(surface);
        EXPECT_EQ(desc.lPitch, c.pitch);
        EXPECT_EQ(desc.dwWidth, c.width);
        EXPECT_EQ(desc.dwHeight, 3u);
        const BYTE* bytes = static_cast<const BYTE*>(desc.lpSurface);
        // Covers pitch times height and not width times height, so the padding at the end of each
        // row must be zero too. For width 13 that is 48 bytes, not 39.
        std::vector<BYTE> zeros(size_t(c.pitch) * 3, 0);
        EXPECT_EQ(std::memcmp(bytes, zeros.data(), zeros.size()), 0);
        EXPECT_EQ(surface->Unlock(desc.lpSurface), DD_OK);
        surface->Release();
    }
    // No pixel format takes the display's; the display's own is accepted.
    DDSURFACEDESC desc = OffscreenDesc(4, 4);
    desc.dwFlags |= DDSD_PIXELFORMAT;
    desc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    desc.ddpfPixelFormat.dwFlags = DDPF_PALETTEINDEXED8 | DDPF_RGB;
    desc.ddpfPixelFormat.dwRGBBitCount = 8;
    EXPECT_NE(Make(desc), nullptr);
}

TEST_F(DDrawTest, LockRules) {
    Open();
    IDirectDrawSurface* surface = Make(OffscreenDesc(20, 10));
    ASSERT_NE(surface, nullptr);
    DDSURFACEDESC whole = Locked(surface);
    BYTE* base = static_cast<BYTE*>(whole.lpSurface);
    DDSURFACEDESC again = Desc(0, 0);
    EXPECT_EQ(surface->Lock(nullptr, &again, 0, nullptr), DDERR_SURFACEBUSY);
    // DDLOCK_WAIT must not block here. The lock is held by this same thread, so a call that waited
    // for it would never return.
    EXPECT_EQ(surface->Lock(nullptr, &again, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
    EXPECT_EQ(surface->Unlock(base), DD_OK);
    EXPECT_EQ(surface->Unlock(base), DDERR_NOTLOCKED);

    RECT inner{3, 2, 7, 9};
    DDSURFACEDESC part = Locked(surface, &inner);
    // A width of 20 gives a pitch of 24, so the pixel at (3, 2) lies 2 * 24 + 3 = 51 bytes past
    // base. Comparing with base after the unlock also relies on the surface memory staying where
    // it was. The size is 7 - 3 = 4 by 9 - 2 = 7.
    EXPECT_EQ(part.lpSurface, base + 2 * whole.lPitch + 3);
    EXPECT_EQ(part.lPitch, whole.lPitch);
    EXPECT_EQ(part.dwWidth, 4u);
    EXPECT_EQ(part.dwHeight, 7u);
    EXPECT_EQ(surface->Unlock(part.lpSurface), DD_OK);

    // Right and bottom are exclusive, so on this 20 x 10 surface 20 and 10 would still fit while
    // 21 and 11 are one too far. The last two rows are an empty rectangle and one whose left lies
    // beyond its right.
    for (RECT bad : {RECT{-1, 0, 5, 5}, RECT{0, -1, 5, 5}, RECT{0, 0, 21, 5}, RECT{0, 0, 5, 11},
                     RECT{5, 5, 5, 8}, RECT{6, 5, 2, 8}}) {
        SCOPED_TRACE(testing::Message()
                     << bad.left << "," << bad.top << "," << bad.right << "," << bad.bottom);
        DDSURFACEDESC desc = Desc(0, 0);
        EXPECT_EQ(surface->Lock(&bad, &desc, 0, nullptr), DDERR_INVALIDRECT);
    }
    DDSURFACEDESC wrongSize = Desc(0, 0);
    wrongSize.dwSize = DWORD(sizeof(DDSURFACEDESC));
    EXPECT_EQ(surface->Lock(nullptr, &wrongSize, 0, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(surface->Unlock(nullptr), DDERR_NOTLOCKED);  // nothing was locked by the failures
}

TEST_F(DDrawTest, DeviceContextAndLockExcludeEachOther) {
    Open();
    IDirectDrawSurface* surface = Make(OffscreenDesc(16, 16));
    IDirectDrawSurface* other = Make(OffscreenDesc(16, 16));
    ASSERT_NE(surface, nullptr);

    HDC dc = nullptr;
    ASSERT_EQ(surface->GetDC(&dc), DD_OK);
    ASSERT_NE(dc, nullptr);
    HDC second = reinterpret_cast<HDC>(uintptr_t{1});
    // A surface hands out one device context at a time, and the refusal nulls the out parameter.
    EXPECT_EQ(surface->GetDC(&second), DDERR_DCALREADYCREATED);
    EXPECT_EQ(second, nullptr);
    DDSURFACEDESC desc = Desc(0, 0);
    EXPECT_EQ(surface->Lock(nullptr, &desc, 0, nullptr), DDERR_SURFACEBUSY);
    // An open device context blocks copies in both directions, with the surface as the source here
    // and as the destination in the next call.
    EXPECT_EQ(other->BltFast(0, 0, surface, nullptr, DDBLTFAST_NOCOLORKEY), DDERR_SURFACEBUSY);
    EXPECT_EQ(surface->BltFast(0, 0, other, nullptr, DDBLTFAST_NOCOLORKEY), DDERR_SURFACEBUSY);

    HDC otherDc = nullptr;
    ASSERT_EQ(other->GetDC(&otherDc), DD_OK);
    EXPECT_EQ(surface->ReleaseDC(otherDc), DDERR_INVALIDPARAMS);  // not this surface's
    EXPECT_EQ(other->ReleaseDC(otherDc), DD_OK);
    EXPECT_EQ(surface->ReleaseDC(dc), DD_OK);
    // The first ReleaseDC ended the context, so the same handle no longer belongs to the surface.
    EXPECT_EQ(surface->ReleaseDC(dc), DDERR_INVALIDPARAMS);

    desc = Locked(surface);
    // dc still holds the released handle at this point, so the null check below shows that the
    // failing GetDC cleared it.
    EXPECT_EQ(surface->GetDC(&dc), DDERR_SURFACEBUSY);
    EXPECT_EQ(dc, nullptr);
    EXPECT_EQ(other->BltFast(0, 0, surface, nullptr, DDBLTFAST_NOCOLORKEY), DDERR_SURFACEBUSY);
    EXPECT_EQ(surface->Unlock(desc.lpSurface), DD_OK);
    // The same copy that was refused while the source was locked now passes, so the lock was the
    // only obstacle.
    EXPECT_EQ(other->BltFast(0, 0, surface, nullptr, DDBLTFAST_NOCOLORKEY), DD_OK);

    // A context still out when the DirectDraw object ends is ended with it.
    ASSERT_EQ(surface->GetDC(&dc), DD_OK);
}

// Text in white lands on the palette index the device context matches white
// to, which tells which palette the context was given.
TEST_F(DDrawTest, DeviceContextSeesOwnPaletteElseThePrimarysInExclusiveMode) {
    // Makes one entry white and leaves the rest black, so the index that white text lands on names
    // the palette. The index must not be 0, since inkOf reads 0 as background.
    auto whiteAt = [](int index) {
        std::array<PALETTEENTRY, 256> p{};
        p[index] = {255, 255, 255, 0};
        return p;
    };
    // Draws white text through a device context, then reads the surface memory and returns the
    // last non-zero byte, or -1 if nothing was drawn. It leaves the surface blank and unlocked,
    // ready for the next call.
    auto inkOf = [](IDirectDrawSurface* surface) {
        HDC dc = nullptr;
        EXPECT_EQ(surface->GetDC(&dc), DD_OK);
        LOGFONTA lf{};
        lf.lfHeight = 24;
        std::strcpy(lf.lfFaceName, "Liberation Sans");
        HFONT font = CreateFontIndirectA(&lf);
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        TextOutA(dc, 0, 0, "HH", 2);
        // The font has to be selected out of the context before it is deleted, because a GDI
        // object must not be deleted while a context is using it.
        SelectObject(dc, old);
        DeleteObject(font);
        // The context must go back before the surface is locked, as Lock answers DDERR_SURFACEBUSY
        // while one is out.
        EXPECT_EQ(surface->ReleaseDC(dc), DD_OK);
        DDSURFACEDESC desc = Locked(surface);
        const BYTE* bytes = static_cast<const BYTE*>(desc.lpSurface);
        int ink = -1;
        for (LONG i = 0; i < desc.lPitch * LONG(desc.dwHeight); ++i) {
            if (bytes[i] != 0) ink = bytes[i];
        }
        // Wipes the text, otherwise a later call that drew nothing would find this call's ink and
        // report it.
        std::memset(desc.lpSurface, 0, size_t(desc.lPitch) * desc.dwHeight);
        surface->Unlock(desc.lpSurface);
        return ink;
    };

    Open();
    IDirectDrawSurface* offscreen = Make(OffscreenDesc(64, 32));
    EXPECT_EQ(inkOf(offscreen), 255);  // the default system palette's white

    ASSERT_EQ(dd_->SetCooperativeLevel(kWindow, 0x11), DD_OK);
    ASSERT_EQ(dd_->SetDisplayMode(640, 480, 8), DD_OK);
    IDirectDrawSurface* primary = Make(PrimaryDesc());
    IDirectDrawPalette* screen = MakePalette(whiteAt(99));
    ASSERT_EQ(primary->SetPalette(screen), DD_OK);
    // The offscreen surface still has no palette of its own, so in exclusive mode its context
    // takes the one set on the primary surface.
    EXPECT_EQ(inkOf(offscreen), 99);

    IDirectDrawPalette* own = MakePalette(whiteAt(77));
    ASSERT_EQ(offscreen->SetPalette(own), DD_OK);
    // The primary surface still has its palette with white at 99, so 77 shows that a surface's own
    // palette comes first.
    EXPECT_EQ(inkOf(offscreen), 77);
}

TEST_F(DDrawTest, CopyOntoThePrimaryReachesTheHostWithItsPalette) {
    TakeScreen(64, 48);
    IDirectDrawSurface* primary = Make(PrimaryDesc());
    IDirectDrawSurface* offscreen = Make(OffscreenDesc(64, 48));
    ASSERT_NE(primary, nullptr);
    ASSERT_NE(offscreen, nullptr);

    DDSURFACEDESC desc = Locked(offscreen);
    BYTE* bytes = static_cast<BYTE*>(desc.lpSurface);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) bytes[y * desc.lPitch + x] = BYTE(x * 3 + y * 7);
    }
    ASSERT_EQ(offscreen->Unlock(desc.lpSurface), DD_OK);
    EXPECT_EQ(host_->FramesShown(), 0);

    // Without a palette the screen shows black.
    ASSERT_EQ(primary->BltFast(0, 0, offscreen, nullptr, DDBLTFAST_NOCOLORKEY), DD_OK);
    ASSERT_EQ(host_->FramesShown(), 1);
    for (const host::Colour& e : host_->LastFrame().palette) {
        EXPECT_EQ(e.red | e.green | e.blue, 0);
    }

    IDirectDrawPalette* palette = MakePalette(Ramp());
    ASSERT_EQ(primary->SetPalette(palette), DD_OK);
    RECT whole{0, 0, 64, 48};
    ASSERT_EQ(primary->BltFast(0, 0, offscreen, &whole, DDBLTFAST_WAIT), DD_OK);
    ASSERT_EQ(host_->FramesShown(), 2);
    const test_support::ScriptedHost::Frame& frame = host_->LastFrame();
    ASSERT_EQ(frame.width, 64);
    ASSERT_EQ(frame.height, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(frame.At(x, y), BYTE(x * 3 + y * 7)) << x << "," << y;
    }
    const auto ramp = Ramp();
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(frame.palette[i].red, ramp[i].peRed);
        EXPECT_EQ(frame.palette[i].green, ramp[i].peGreen);
        EXPECT_EQ(frame.palette[i].blue, ramp[i].peBlue);
    }

    // Copies elsewhere show nothing; nor does the primary once the screen is given back.
    IDirectDrawSurface* other = Make(OffscreenDesc(64, 48));
    ASSERT_EQ(other->BltFast(0, 0, offscreen, nullptr, 0), DD_OK);
    ASSERT_EQ(dd_->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
    ASSERT_EQ(primary->BltFast(0, 0, offscreen, nullptr, 0), DD_OK);
    EXPECT_EQ(host_->FramesShown(), 2);
}

TEST_F(DDrawTest, BltFastCopiesTheRectangleToThePoint) {
    Open();
    IDirectDrawSurface* src = Make(OffscreenDesc(10, 8));
    IDirectDrawSurface* dst = Make(OffscreenDesc(12, 9));
    DDSURFACEDESC s = Locked(src);
    // Fills the source with 1 to 80, each value used once. A byte found in the destination
    // therefore tells which source pixel it came from, and 0 can only mean untouched.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x)
            static_cast<BYTE*>(s.lpSurface)[y * s.lPitch + x] = 1 + y * 10 + x;
    }
    src->Unlock(nullptr);

    RECT rect{2, 3, 6, 5};  // 4 x 2 from (2, 3)
    // Lands in columns 7 to 10 and rows 6 to 7 of the 12 x 9 destination, leaving a free column
    // and row beyond it where an overrun would show.
    ASSERT_EQ(dst->BltFast(7, 6, src, &rect, DDBLTFAST_NOCOLORKEY), DD_OK);
    DDSURFACEDESC d = Locked(dst);
    const BYTE* out = static_cast<const BYTE*>(d.lpSurface);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 7 && x < 11 && y >= 6 && y < 8;
            // Subtracts the destination point and adds the source corner to find the source pixel.
            // At (7, 6) that is source (2, 3), so the value is 1 + 3 * 10 + 2 = 33.
            const int want = inside ? 1 + (y - 6 + 3) * 10 + (x - 7 + 2) : 0;
            ASSERT_EQ(out[y * d.lPitch + x], want) << x << "," << y;
        }
    }
    dst->Unlock(nullptr);

    struct Case {
        const char* name;
        DWORD x, y;
        RECT rect;
        HRESULT expected;
    };
    // The source is 10 x 8 and the destination 12 x 9. A copy is never clipped: 4 columns from x =
    // 9 would end at 13, so it is refused. The wrapping row matters because 0xFFFFFFFF + 4 is 3 in
    // 32 bits, which would pass a plain comparison with the width.
    for (const Case& c : {
             Case{"source past its right edge", 0, 0, {5, 0, 11, 2}, DDERR_INVALIDRECT},
             Case{"empty source", 0, 0, {3, 3, 3, 4}, DDERR_INVALIDRECT},
             Case{"negative source", 0, 0, {-1, 0, 2, 2}, DDERR_INVALIDRECT},
             Case{"past the destination", 9, 0, {0, 0, 4, 2}, DDERR_INVALIDRECT},
             Case{"below the destination", 0, 8, {0, 0, 4, 2}, DDERR_INVALIDRECT},
             Case{"wrapping point", 0xFFFFFFFFu, 0, {0, 0, 4, 2}, DDERR_INVALIDRECT},
         }) {
        SCOPED_TRACE(c.name);
        RECT r = c.rect;
        EXPECT_EQ(dst->BltFast(c.x, c.y, src, &r, 0), c.expected);
    }
    EXPECT_EQ(dst->BltFast(0, 0, nullptr, nullptr, 0), DDERR_INVALIDPARAMS);
    // The whole source fits at (0, 0), so the colour key flag alone causes the refusal.
    EXPECT_EQ(dst->BltFast(0, 0, src, nullptr, DDBLTFAST_SRCCOLORKEY), DDERR_UNSUPPORTED);
    EXPECT_EQ(dst->BltFast(0, 0, src, nullptr, DDBLTFAST_DESTCOLORKEY), DDERR_UNSUPPORTED);
}

TEST_F(DDrawTest, BltFastWithinOneSurfaceCopiesAsIfThroughABuffer) {
    Open();
    IDirectDrawSurface* surface = Make(OffscreenDesc(4, 6));
    DDSURFACEDESC d = Locked(surface);
    BYTE* bytes = static_cast<BYTE*>(d.lpSurface);
    // Fills each row with its number plus one, so rows 0 to 5 hold 1 to 6 and show where each
    // copied row came from.
    for (int y = 0; y < 6; ++y) std::memset(bytes + y * d.lPitch, y + 1, 4);
    surface->Unlock(nullptr);

    RECT down{0, 0, 4, 4};
    // The rows now hold 1, 2, 1, 2, 3, 4. Copying row by row from the top would read rows already
    // overwritten and end with 1, 2, 1, 2, 1, 2.
    ASSERT_EQ(surface->BltFast(0, 2, surface, &down, 0), DD_OK);  // rows 0-3 onto rows 2-5
    RECT up{0, 3, 4, 6};
    // Four columns from x = 1 would end at 5 on a surface 4 wide. The refused copy must write
    // nothing, or the table below would not match.
    ASSERT_EQ(surface->BltFast(1, 0, surface, &up, 0), DDERR_INVALIDRECT);
    RECT upNarrow{0, 3, 3, 6};
    ASSERT_EQ(surface->BltFast(1, 2, surface, &upNarrow, 0), DD_OK);  // overlapping sideways

    d = Locked(surface);
    bytes = static_cast<BYTE*>(d.lpSurface);
    // The second copy moves columns 0 to 2 of rows 3 to 5 to columns 1 to 3 of rows 2 to 4. Column
    // 0 and row 5 therefore keep what the first copy left, and row 2 reads 1, 2, 2, 2.
    const BYTE want[6][4] = {{1, 1, 1, 1}, {2, 2, 2, 2}, {1, 2, 2, 2},
                             {2, 3, 3, 3}, {3, 4, 4, 4}, {4, 4, 4, 4}};
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_EQ(bytes[y * d.lPitch + x], want[y][x]) << x << "," << y;
    }
    surface->Unlock(nullptr);
}

TEST_F(DDrawTest, PalettesAreCopiedAndCheckTheirFlags) {
    Open();
    auto ramp = Ramp();
    IDirectDrawPalette* palette = nullptr;
    // DDPCAPS_8BIT must be given alone: no flags, another flag, or another flag beside it are all
    // refused.
    for (DWORD flags : {DWORD(0), DWORD(DDPCAPS_8BIT | 0x1), DWORD(0x1)}) {
        palette = reinterpret_cast<IDirectDrawPalette*>(uintptr_t{1});
        EXPECT_EQ(dd_->CreatePalette(flags, ramp.data(), &palette, nullptr), DDERR_INVALIDPARAMS);
        EXPECT_EQ(palette, nullptr);
    }
    EXPECT_EQ(dd_->CreatePalette(DDPCAPS_8BIT, nullptr, &palette, nullptr), DDERR_INVALIDPARAMS);

    palette = MakePalette(ramp);
    ASSERT_NE(palette, nullptr);
    ramp[5].peRed = 0;  // the palette keeps its own copy
    std::array<PALETTEENTRY, 4> got{};
    // Reads entries 4 to 7, so got[1] is entry 5 and got[3] is entry 7.
    ASSERT_EQ(palette->GetEntries(0, 4, 4, got.data()), DD_OK);
    EXPECT_EQ(got[1].peRed, 5);
    EXPECT_EQ(got[3].peGreen, 255 - 7);
    // Entries 254 to 257 would run past the end of the 256-entry table. The whole request is
    // refused, not shortened.
    EXPECT_EQ(palette->GetEntries(0, 254, 4, got.data()), DDERR_INVALIDPARAMS);
    EXPECT_EQ(palette->GetEntries(0, 0, 4, nullptr), DDERR_INVALIDPARAMS);
}

TEST_F(DDrawTest, SurfacesHoldTheirPalette) {
    TakeScreen();
    IDirectDrawSurface* primary = Make(PrimaryDesc());
    IDirectDrawPalette* palette = MakePalette(Ramp());
    // Counts the DirectDraw object, the primary surface, its back buffer and the palette. The
    // checks below are relative to this number.
    const int live = ddraw::LiveObjects();
    ASSERT_EQ(primary->SetPalette(palette), DD_OK);
    EXPECT_EQ(palette->Release(), 1u);  // the primary surface's reference is left
    EXPECT_EQ(ddraw::LiveObjects(), live);
    // Drops the last reference, so the palette ends here and its pointer must not be used
    // afterwards.
    ASSERT_EQ(primary->SetPalette(nullptr), DD_OK);
    EXPECT_EQ(ddraw::LiveObjects(), live - 1);

    // A palette of another DirectDraw object could end first: refused.
    IDirectDraw* otherDD = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &otherDD, nullptr), DD_OK);
    std::array<PALETTEENTRY, 256> entries{};
    IDirectDrawPalette* foreign = nullptr;
    ASSERT_EQ(otherDD->CreatePalette(DDPCAPS_8BIT, entries.data(), &foreign, nullptr), DD_OK);
    EXPECT_EQ(primary->SetPalette(foreign), DDERR_INVALIDOBJECT);
    // A count of 0 shows that nothing else holds this object. Its palette was never released, so
    // it must end here too for TearDown to count no live objects.
    EXPECT_EQ(otherDD->Release(), 0u);
}

// The program's own pattern: it releases only the primary surface and then
// the DirectDraw object, never the back buffer, palette or offscreen surface.
TEST_F(DDrawTest, ReleasingDirectDrawGivesTheScreenBackAndEndsEverything) {
    TakeScreen();
    IDirectDrawSurface* primary = Make(PrimaryDesc());
    DDSCAPS caps{DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* back = nullptr;
    ASSERT_EQ(primary->GetAttachedSurface(&caps, &back), DD_OK);
    IDirectDrawPalette* palette = MakePalette(Ramp());
    ASSERT_EQ(primary->SetPalette(palette), DD_OK);
    IDirectDrawSurface* offscreen = Make(OffscreenDesc(640, 480));
    ASSERT_NE(offscreen, nullptr);
    HDC dc = nullptr;
    ASSERT_EQ(offscreen->GetDC(&dc), DD_OK);
    ASSERT_EQ(offscreen->ReleaseDC(dc), DD_OK);
    // The five are the DirectDraw object, the primary surface, its back buffer, the palette and
    // the offscreen surface.
    EXPECT_EQ(ddraw::LiveObjects(), 5);
    ASSERT_TRUE(host_->ScreenAcquired());

    EXPECT_EQ(primary->Release(), 0u);
    // Only the primary surface itself ended. The palette also survives, since the reference from
    // its creation was never given back.
    EXPECT_EQ(ddraw::LiveObjects(), 4);  // the back buffer is still held by the program
    EXPECT_TRUE(host_->ScreenAcquired());

    // dd_ is set to null as part of the call, so TearDown does not release the ended object a
    // second time.
    EXPECT_EQ(std::exchange(dd_, nullptr)->Release(), 0u);
    EXPECT_FALSE(host_->ScreenAcquired());
    EXPECT_EQ(host_->ReleaseCount(), 1);
    EXPECT_EQ(ddraw::LiveObjects(), 0);
}

TEST_F(DDrawTest, ReferenceCountsDecideWhenObjectsEnd) {
    Open();
    // AddRef and Release both return the new count, which starts at 1 on creation. Only the
    // Release that returns 0 ends the object and lowers the live count.
    EXPECT_EQ(dd_->AddRef(), 2u);
    EXPECT_EQ(dd_->Release(), 1u);
    IDirectDrawSurface* surface = Make(OffscreenDesc(8, 8));
    EXPECT_EQ(surface->AddRef(), 2u);
    EXPECT_EQ(surface->Release(), 1u);
    EXPECT_EQ(ddraw::LiveObjects(), 2);
    EXPECT_EQ(surface->Release(), 0u);
    EXPECT_EQ(ddraw::LiveObjects(), 1);
}

TEST_F(DDrawTest, FaultSeamFailsTheNamedMethodAndNothingElse) {
    std::vector<std::string> asked;
    std::string failing;
    // Methods pass their name to this function and fail with whatever error it returns. It holds
    // asked and failing by reference, so assigning to failing is enough to aim the fault at
    // another method.
    ddraw::SetFault([&](std::string_view method) {
        asked.emplace_back(method);
        return method == failing ? DDERR_SURFACELOST : DD_OK;
    });

    failing = "DirectDrawCreate";
    IDirectDraw* dd = reinterpret_cast<IDirectDraw*>(uintptr_t{1});
    EXPECT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DDERR_SURFACELOST);
    EXPECT_EQ(dd, nullptr);
    EXPECT_EQ(ddraw::LiveObjects(), 0);

    failing = "IDirectDraw::SetDisplayMode";
    Open();
    ASSERT_EQ(dd_->SetCooperativeLevel(kWindow, 0x11), DD_OK);
    // The fault must strike before the method does any work. The refused CreateSurface below
    // proves it, since a stored mode would have let the primary surface be made.
    EXPECT_EQ(dd_->SetDisplayMode(640, 480, 8), DDERR_SURFACELOST);
    DDSURFACEDESC desc = PrimaryDesc();
    IDirectDrawSurface* primary = nullptr;
    EXPECT_EQ(dd_->CreateSurface(&desc, &primary, nullptr), DDERR_INVALIDMODE);  // no mode was set

    failing = "IDirectDraw::CreateSurface";
    // The fault has just moved on to CreateSurface, so this time the mode is really set and the
    // next failure can only come from the fault.
    ASSERT_EQ(dd_->SetDisplayMode(640, 480, 8), DD_OK);
    primary = kJunkSurface;
    EXPECT_EQ(dd_->CreateSurface(&desc, &primary, nullptr), DDERR_SURFACELOST);
    EXPECT_EQ(primary, nullptr);
    EXPECT_EQ(ddraw::LiveObjects(), 1);

    failing = "IDirectDrawSurface::GetAttachedSurface";
    primary = Make(desc);
    DDSCAPS caps{DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* back = kJunkSurface;
    EXPECT_EQ(primary->GetAttachedSurface(&caps, &back), DDERR_SURFACELOST);
    EXPECT_EQ(back, nullptr);

    failing = "IDirectDrawSurface::BltFast";
    IDirectDrawSurface* offscreen = Make(OffscreenDesc(640, 480));
    EXPECT_EQ(primary->BltFast(0, 0, offscreen, nullptr, 0), DDERR_SURFACELOST);
    // The failed copy must not show a frame either.
    EXPECT_EQ(host_->FramesShown(), 0);

    failing = "IDirectDrawSurface::Lock";
    DDSURFACEDESC locked = Desc(0, 0);
    EXPECT_EQ(offscreen->Lock(nullptr, &locked, 0, nullptr), DDERR_SURFACELOST);
    EXPECT_EQ(offscreen->Unlock(nullptr), DDERR_NOTLOCKED);  // nothing was locked

    // Setting the level and unlocking are never made to fail in this test, so the record of names
    // is what shows that they ask as well.
    for (const char* method : {"IDirectDraw::SetCooperativeLevel", "IDirectDrawSurface::Unlock",
                               "IDirectDrawSurface::BltFast"}) {
        EXPECT_NE(std::find(asked.begin(), asked.end(), method), asked.end()) << method;
    }

    // Besides letting the last copy through, this drops the function while the locals it refers to
    // still exist.
    ddraw::ClearFaults();
    EXPECT_EQ(primary->BltFast(0, 0, offscreen, nullptr, 0), DD_OK);
    EXPECT_EQ(host_->FramesShown(), 1);
}

}  // namespace
