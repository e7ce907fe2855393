#include "host/sdl/sdl_keys.h"

#include <X11/keysym.h>

namespace host {
namespace {

// `count` keys in a row from `key` (and from `keysym`) are the virtual keys
// from `vk` on.
struct KeyRow {
    SDL_Keycode key;
    uint32_t keysym;
    int count;
    int vk;
};

constexpr KeyRow kKeys[] = {
    {SDLK_a, XK_a, 26, 'A'},
    {SDLK_0, XK_0, 10, '0'},
    {SDLK_F1, XK_F1, 12, 0x70},
    {SDLK_KP_1, XK_KP_1, 9, 0x61},
    {SDLK_KP_0, XK_KP_0, 1, 0x60},
    {SDLK_BACKSPACE, XK_BackSpace, 1, 0x08},
    {SDLK_TAB, XK_Tab, 1, 0x09},
    {SDLK_RETURN, XK_Return, 1, 0x0D},
    {SDLK_KP_ENTER, XK_KP_Enter, 1, 0x0D},
    {SDLK_LSHIFT, XK_Shift_L, 1, 0x10},
    {SDLK_RSHIFT, XK_Shift_R, 1, 0x10},
    {SDLK_LCTRL, XK_Control_L, 1, 0x11},
    {SDLK_RCTRL, XK_Control_R, 1, 0x11},
    {SDLK_LALT, XK_Alt_L, 1, 0x12},
    {SDLK_RALT, XK_Alt_R, 1, 0x12},
    {SDLK_PAUSE, XK_Pause, 1, 0x13},
    {SDLK_ESCAPE, XK_Escape, 1, 0x1B},
    {SDLK_SPACE, XK_space, 1, 0x20},
    {SDLK_PAGEUP, XK_Page_Up, 1, 0x21},
    {SDLK_PAGEDOWN, XK_Page_Down, 1, 0x22},
    {SDLK_END, XK_End, 1, 0x23},
    {SDLK_HOME, XK_Home, 1, 0x24},
    {SDLK_LEFT, XK_Left, 1, 0x25},
    {SDLK_UP, XK_Up, 1, 0x26},
    {SDLK_RIGHT, XK_Right, 1, 0x27},
    {SDLK_DOWN, XK_Down, 1, 0x28},
    {SDLK_INSERT, XK_Insert, 1, 0x2D},
    {SDLK_DELETE, XK_Delete, 1, 0x2E},
};

template <typename Code>
int Find(Code code, Code KeyRow::*first) {
    for (const KeyRow& row : kKeys) {
        const Code from = row.*first;
        if (code >= from && code < from + static_cast<Code>(row.count))
            return row.vk + static_cast<int>(code - from);
    }
    return 0;
}

}  // namespace

int VirtualKeyFor(SDL_Keycode key) {
    return Find(key, &KeyRow::key);
}

int VirtualKeyForKeysym(uint32_t keysym) {
    return Find(keysym, &KeyRow::keysym);
}

}  // namespace host
