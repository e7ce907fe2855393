#include "x11_keys.h"

#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include "host/sdl/sdl_keys.h"

namespace host {

std::vector<int> KeysDownOnX11(SDL_Window* window) {
    std::vector<int> keys;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return keys;
    Display* display = info.info.x11.display;
    char down[32] = {};
    XQueryKeymap(display, down);
    int first = 0, last = 0;
    XDisplayKeycodes(display, &first, &last);
    for (int code = first; code <= last && code < 256; ++code) {
        if (!(down[code / 8] & (1 << (code % 8)))) continue;
        // The key's own keysym, else its second level's: the keypad's digit
        // where Num Lock is off.
        for (int level = 0; level < 2; ++level) {
            const KeySym keysym = XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), 0, level);
            if (const int vk = VirtualKeyForKeysym(static_cast<uint32_t>(keysym))) {
                keys.push_back(vk);
                break;
            }
        }
    }
    return keys;
}

}  // namespace host
