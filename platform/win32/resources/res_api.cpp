// KERNEL32's and USER32's resource calls on top of the module's table.
#include <cstring>

#include "res_bytes.h"
#include "win32/res_reader.h"
#include "winbase.h"

namespace {

using win32::res::Entry;

// A resource handle: the module's generation and the record's index, so a
// handle from before SetModuleResources/ResetModuleResources resolves to
// nothing instead of to another record.
constexpr unsigned kIndexBits = 20;

HRSRC MakeHandle(const Entry* e) {
    auto entries = win32::res::ModuleEntries();
    auto index = static_cast<uintptr_t>(e - entries.data());
    uintptr_t generation = win32::res::detail::ModuleGeneration() & 0xFFF;
    return reinterpret_cast<HRSRC>(generation << kIndexBits | (index + 1));
}

const Entry* FromHandle(HRSRC h) {
    auto value = reinterpret_cast<uintptr_t>(h);
    uintptr_t generation = win32::res::detail::ModuleGeneration() & 0xFFF;
    if (value >> kIndexBits != generation) return nullptr;
    uintptr_t index = value & ((uintptr_t{1} << kIndexBits) - 1);
    auto entries = win32::res::ModuleEntries();
    if (index == 0 || index > entries.size()) return nullptr;
    return &entries[index - 1];
}

HRSRC FindIn(LPCSTR type, LPCSTR name, const WORD* language) {
    if (!type || !name) return nullptr;
    auto t = win32::res::Id::FromWin32(type);
    auto n = win32::res::Id::FromWin32(name);
    const Entry* e = language ? win32::res::Find(t, n, *language) : win32::res::Find(t, n);
    // A record too large to be indexed would not be found at all.
    if (!e || static_cast<size_t>(e - win32::res::ModuleEntries().data()) + 1 >=
                  (size_t{1} << kIndexBits)) {
        return nullptr;
    }
    return MakeHandle(e);
}

}  // namespace

HRSRC WINAPI FindResourceA(HMODULE, LPCSTR lpName, LPCSTR lpType) {
    return FindIn(lpType, lpName, nullptr);
}

HRSRC WINAPI FindResourceExA(HMODULE, LPCSTR lpType, LPCSTR lpName, WORD wLanguage) {
    return FindIn(lpType, lpName, &wLanguage);
}

HGLOBAL WINAPI LoadResource(HMODULE, HRSRC hResInfo) {
    const Entry* e = FromHandle(hResInfo);
    if (!e) return nullptr;
    // The data is read-only; Win32's resource memory is too.
    return const_cast<uint8_t*>(e->data.data());
}

LPVOID WINAPI LockResource(HGLOBAL hResData) {
    return hResData;
}

DWORD WINAPI SizeofResource(HMODULE, HRSRC hResInfo) {
    const Entry* e = FromHandle(hResInfo);
    return e ? static_cast<DWORD>(e->data.size()) : 0;
}

int WINAPI LoadStringA(HINSTANCE, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
    if (!lpBuffer || cchBufferMax <= 0) return 0;
    auto text = win32::res::LoadStringUtf8(uID);
    if (!text) {
        lpBuffer[0] = '\0';
        return 0;
    }
    size_t n = text->size();
    size_t room = static_cast<size_t>(cchBufferMax) - 1;
    if (n > room) {
        // Cut before a character that does not fit whole.
        n = room;
        while (n > 0 && (static_cast<unsigned char>((*text)[n]) & 0xC0) == 0x80) --n;
    }
    std::memcpy(lpBuffer, text->data(), n);
    lpBuffer[n] = '\0';
    return static_cast<int>(n);
}
