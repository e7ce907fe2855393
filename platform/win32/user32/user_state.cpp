// The one USER32 state of the process, its lookups, and the test seam.
#include "user_state.h"

#include "win32/surface_dc.h"
#include "win32/user_debug.h"

namespace win32::user {

State& S() {
    // Never destroyed: the application object's destructor still closes
    // windows at exit, after this file's statics would have gone.
    static State& state = *new State;
    return state;
}

namespace {
template <typename T>
T* FindIn(std::map<uintptr_t, std::unique_ptr<T>>& table, const void* handle) {
    auto it = table.find(Key(handle));
    return it == table.end() ? nullptr : it->second.get();
}
}  // namespace

Menu* FindMenu(HMENU menu) {
    return FindIn(S().menus, menu);
}
IconObject* FindIcon(HICON icon) {
    return FindIn(S().icons, icon);
}
AccelTable* FindAccel(HACCEL accel) {
    return FindIn(S().accels, accel);
}

void PurgeQueue(HWND hwnd) {
    auto& q = S().queue;
    std::erase_if(q, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
}

void ReleaseWindowDcs(HWND hwnd) {
    auto& dcs = S().dcs;
    for (auto it = dcs.begin(); it != dcs.end();) {
        if (it->second.hwnd == hwnd) {
            DeleteSurfaceDC(reinterpret_cast<HDC>(it->first));
            it = dcs.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace win32::user

namespace win32 {

using namespace user;

int LiveWindowCount() {
    return static_cast<int>(S().windows.size());
}
int CursorDisplayCount() {
    return S().cursorCount;
}
int QueuedMessageCount() {
    return static_cast<int>(S().queue.size());
}

bool IsLiveWindow(HWND hwnd) {
    return Find(hwnd) != nullptr;
}
HWND ActiveWindow() {
    return S().active;
}
HCURSOR CurrentCursor() {
    return S().cursor;
}

WNDCLASSA WindowClassOf(HWND hwnd) {
    Window* w = Find(hwnd);
    if (w == nullptr || w->cls == nullptr) return {};
    const WindowClass& c = *w->cls;
    return WNDCLASSA{c.style, c.proc,   c.clsExtra,   c.wndExtra, c.instance,
                     c.icon,  c.cursor, c.background, c.menuName, c.name.c_str()};
}

std::optional<RECT> UpdateRegion(HWND hwnd) {
    Window* w = Find(hwnd);
    if (w == nullptr || !w->invalid) return std::nullopt;
    return w->update;
}

std::vector<MenuEntry> MenuItems(HMENU menu) {
    std::vector<MenuEntry> out;
    Menu* m = FindMenu(menu);
    if (m == nullptr) return out;
    for (const MenuItem& item : m->items)
        out.push_back({item.text, item.popup ? 0 : item.id, item.flags, MenuItems(item.popup)});
    return out;
}

HMENU WindowMenu(HWND hwnd) {
    Window* w = Find(hwnd);
    return w && !(w->style & WS_CHILD) ? w->menu : nullptr;
}

std::vector<ACCEL> AcceleratorEntries(HACCEL accel) {
    AccelTable* table = FindAccel(accel);
    return table ? table->entries : std::vector<ACCEL>{};
}

const std::vector<SetClassLongCall>& SetClassLongLog() {
    return S().classLongLog;
}

const std::vector<ShowCursorCall>& ShowCursorLog() {
    return S().showCursorLog;
}

void ClearSetClassLongLog() {
    S().classLongLog.clear();
    S().showCursorLog.clear();
}

WindowPixels GetWindowPixels(HWND hwnd) {
    Window* w = Find(hwnd);
    if (w == nullptr || !w->backing) return {};
    return {w->backing->width, w->backing->height, w->backing->bits.data()};
}

void ResetWindowSystem() {
    State& s = S();
    for (auto& [key, dc] : s.dcs) DeleteSurfaceDC(reinterpret_cast<HDC>(key));
    const bool hidden = s.pointerHidden;
    // Handles stay unique across resets, so one kept from before names nothing.
    const uintptr_t nextHandle = s.nextHandle;
    const ATOM nextAtom = s.nextAtom;
    s = State{};
    s.nextHandle = nextHandle;
    s.nextAtom = nextAtom;
    if (hidden) host::Current().SetPointerVisible(true);
}

}  // namespace win32
