// Icons: the system's stock ones, and the module's icon groups decoded to
// the ARGB picture the host shows.
#include "win32/res_reader.h"
#include "user_state.h"

namespace win32::user {
namespace {

// Like the stock cursors, outside the table's range and fixed for the run.
constexpr uintptr_t kStockIconBase = 0x7E000000;

std::string CacheKey(const res::Id& id) {
    // Appended: GCC 12 reads "#" + std::string as an overlapping copy.
    if (id.isOrdinal) return std::string("#").append(std::to_string(id.ordinal));
    std::string key = id.name;
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}

}  // namespace
}  // namespace win32::user

using namespace win32::user;

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
    if (name == nullptr) return nullptr;
    if (instance == nullptr && IS_INTRESOURCE(name) && Key(name) >= 32512 && Key(name) <= 32516)
        return reinterpret_cast<HICON>(kStockIconBase + Key(name));

    // As on Windows, loading the same icon again gives the same shared handle.
    const win32::res::Id id = win32::res::Id::FromWin32(name);
    const std::string key = CacheKey(id);
    auto& cache = S().sharedIcons;
    if (auto it = cache.find(key); it != cache.end() && FindIcon(it->second)) return it->second;

    auto image = win32::res::LoadIconImage(id, GetSystemMetrics(SM_CXICON));
    if (!image) return nullptr;
    auto object = std::make_unique<IconObject>();
    object->picture.width = image->width;
    object->picture.height = image->height;
    object->picture.argb = std::move(image->argb);
    HICON handle = NewHandle<HICON>();
    S().icons.emplace(Key(handle), std::move(object));
    cache[key] = handle;
    return handle;
}
