#include "ddraw/faults.h"
#include "objects.h"
#include "win32/host_types.h"

namespace ddraw {

SoftPalette::SoftPalette(SoftDirectDraw& owner, const PALETTEENTRY* entries) : owner_(owner) {
    win32::CopyColours(entries, entries_.size(), entries_.data());
}

ULONG SoftPalette::AddRef() {
    return ++refs_;
}

ULONG SoftPalette::Release() {
    const ULONG left = --refs_;
    if (left == 0) owner_.Destroy(this);
    return left;
}

HRESULT SoftPalette::GetEntries(DWORD dwFlags, DWORD dwBase, DWORD dwNumEntries,
                                LPPALETTEENTRY lpEntries) {
    if (HRESULT hr = CheckFault("IDirectDrawPalette::GetEntries"); hr != DD_OK) return hr;
    if (dwFlags != 0 || lpEntries == nullptr) return DDERR_INVALIDPARAMS;
    if (dwBase >= entries_.size() || dwNumEntries > entries_.size() - dwBase) {
        return DDERR_INVALIDPARAMS;
    }
    win32::CopyColours(entries_.data() + dwBase, dwNumEntries, lpEntries);
    return DD_OK;
}

}  // namespace ddraw
