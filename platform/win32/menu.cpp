// Menus: built from the module's menu templates or item by item, and read
// back the way the framework and its tests read them.
#include <cstring>

#include "win32/res_reader.h"
#include "user_state.h"

namespace win32::user {
namespace {

// MF_* bits an item keeps; the end mark belongs to the template only.
constexpr UINT kKeptFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_MENUBARBREAK |
                            MF_MENUBREAK | MF_OWNERDRAW | MF_SEPARATOR | MF_HELP;

// Registers an empty menu under a fresh handle. The table in S() owns it until FreeMenu takes the
// entry out; everything else refers to it by handle.
HMENU NewMenu() {
    HMENU handle = NewHandle<HMENU>();
    S().menus.emplace(Key(handle), std::make_unique<Menu>());
    return handle;
}

// Works depth first: a pop-up's own items are built into a separate menu, and the parent item
// keeps only that menu's handle. An empty list still gives a valid, empty menu.
HMENU Build(const std::vector<res::MenuItem>& items) {
    HMENU handle = NewMenu();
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

// A null menu means nothing was found. Otherwise it is the menu that directly holds the item,
// which may be a pop-up below the one searched. The pointer lasts only while that menu stays in
// the table.
struct Located {
    Menu* menu = nullptr;
    size_t index = 0;
};

// The item `idOrPos` names: a position in `menu`, or the first item with
// that command anywhere in it, pop-ups searched too.
Located Locate(HMENU menu, UINT idOrPos, UINT flags) {
    Menu* m = FindMenu(menu);
    if (m == nullptr) return {};
    // A position counts separators and pop-ups too, and is never looked up inside a pop-up.
    if (flags & MF_BYPOSITION) {
        if (idOrPos >= m->items.size()) return {};
        return {m, idOrPos};
    }
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& item = m->items[i];
        if (item.popup) {
            // A pop-up is searched when it is reached, so a match inside it wins over a later item
            // of the outer menu. The pop-up item itself can't be found by command, only by
            // position.
            if (Located inner = Locate(item.popup, idOrPos, flags); inner.menu) return inner;
        } else if (!(item.flags & MF_SEPARATOR) && item.id == idOrPos) {
            return {m, i};
        }
    }
    return {};
}

// For a pop-up the item count goes above the low byte: three items and the bare flag MF_POPUP
// (0x10) give 0x310. Flags above 0xFF are dropped there to make room for the count.
UINT StateOf(const MenuItem& item) {
    UINT state = item.flags;
    if (item.popup) {
        Menu* sub = FindMenu(item.popup);
        const UINT count = sub ? static_cast<UINT>(sub->items.size()) : 0;
        state = (count << 8) | (state & 0xFF);
    }
    return state;
}

}  // namespace

// Frees the menu and, through its items, every pop-up below it. The entry leaves the table before
// the recursion, so a menu reached a second time is no longer found and the call returns.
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
    // Each call builds a new tree with handles of its own, so changing one loaded copy leaves the
    // others alone.
    return Build(*items);
}

BOOL WINAPI DestroyMenu(HMENU menu) {
    if (FindMenu(menu) == nullptr) return FALSE;
    FreeMenu(menu);
    return TRUE;
}

HMENU WINAPI GetMenu(HWND hwnd) {
    Window* w = Find(hwnd);
    return w && !(w->style & WS_CHILD) ? w->menu : nullptr;
}

BOOL WINAPI IsMenu(HMENU menu) {
    return FindMenu(menu) != nullptr;
}

int WINAPI GetMenuItemCount(HMENU menu) {
    Menu* m = FindMenu(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

// Gives -1 for a bad position and for a pop-up, but 0 for a separator.
UINT WINAPI GetMenuItemID(HMENU menu, int pos) {
    Menu* m = FindMenu(menu);
    if (m == nullptr || pos < 0 || static_cast<size_t>(pos) >= m->items.size())
        return static_cast<UINT>(-1);
    const MenuItem& item = m->items[static_cast<size_t>(pos)];
    if (item.popup) return static_cast<UINT>(-1);
    return (item.flags & MF_SEPARATOR) ? 0 : item.id;
}

HMENU WINAPI GetSubMenu(HMENU menu, int pos) {
    Menu* m = FindMenu(menu);
    if (m == nullptr || pos < 0 || static_cast<size_t>(pos) >= m->items.size()) return nullptr;
    return m->items[static_cast<size_t>(pos)].popup;
}

int WINAPI GetMenuStringA(HMENU menu, UINT idOrPos, LPSTR buffer, int max, UINT flags) {
    Located at = Locate(menu, idOrPos, flags);
    if (at.menu == nullptr) return 0;
    const std::string& text = at.menu->items[at.index].text;
    // Without a buffer the answer is the full length in bytes, terminator not counted.
    if (buffer == nullptr) return static_cast<int>(text.size());
    if (max <= 0) return 0;
    // One byte of max is kept for the terminator. With "aé" (3 bytes) and max 3, n starts at 2,
    // which would split the é, so it drops to 1 and "a" is copied.
    size_t n = std::min(text.size(), static_cast<size_t>(max - 1));
    // Never end inside a UTF-8 sequence.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

UINT WINAPI GetMenuState(HMENU menu, UINT idOrPos, UINT flags) {
    Located at = Locate(menu, idOrPos, flags);
    if (at.menu == nullptr) return static_cast<UINT>(-1);
    return StateOf(at.menu->items[at.index]);
}
