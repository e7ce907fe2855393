// Menus: built from the module's menu templates, kept while their window
// or their owner keeps them.
#include "win32/res_reader.h"
#include "user_state.h"

namespace win32::user {
namespace {

// MF_* bits an item keeps; the end mark belongs to the template only.
constexpr UINT kKeptFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_MENUBARBREAK |
                            MF_MENUBREAK | MF_OWNERDRAW | MF_SEPARATOR | MF_HELP;

HMENU Build(const std::vector<res::MenuItem>& items) {
    HMENU handle = NewHandle<HMENU>();
    S().menus.emplace(Key(handle), std::make_unique<Menu>());
    for (const res::MenuItem& source : items) {
        MenuItem item;
        item.flags = source.flags & kKeptFlags;
        if (source.separator) item.flags = MF_SEPARATOR;
        item.id = source.id;
        item.text = source.separator ? std::string() : source.text;
        if (source.popup) item.popup = Build(source.items);
        FindMenu(handle)->items.push_back(std::move(item));
    }
    return handle;
}

}  // namespace

void FreeMenu(HMENU menu) {
    auto it = S().menus.find(Key(menu));
    if (it == S().menus.end()) return;
    std::unique_ptr<Menu> owned = std::move(it->second);
    S().menus.erase(it);
    for (const MenuItem& item : owned->items)
        if (item.popup) FreeMenu(item.popup);
}

}  // namespace win32::user

using namespace win32::user;

HMENU WINAPI LoadMenuA(HINSTANCE, LPCSTR name) {
    if (name == nullptr) return nullptr;
    auto items = win32::res::LoadMenuTemplate(win32::res::Id::FromWin32(name));
    if (!items) return nullptr;
    return Build(*items);
}

BOOL WINAPI DestroyMenu(HMENU menu) {
    if (FindMenu(menu) == nullptr) return FALSE;
    FreeMenu(menu);
    return TRUE;
}

BOOL WINAPI IsMenu(HMENU menu) {
    return FindMenu(menu) != nullptr;
}
