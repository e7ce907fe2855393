#include "host/sdl/screen_keys.h"

namespace host {

ScreenKey ScreenKeyFor(SDL_Keycode key, Uint16 mod) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return (mod & KMOD_ALT) ? ScreenKey::kSwitchMode : ScreenKey::kNone;
        case SDLK_F11:
            return ScreenKey::kSwitchMode;
        case SDLK_F12:
            return (mod & KMOD_SHIFT) ? ScreenKey::kVideo : ScreenKey::kScreenshot;
        default:
            return ScreenKey::kNone;
    }
}

bool IsScreenOnlyKey(SDL_Keycode key) {
    return key == SDLK_F11 || key == SDLK_F12;
}

}  // namespace host
