#include "host/sdl/screen_keys.h"

#include <cstring>

namespace host {
namespace {

constexpr SdlScreenKey kSdlKeys[] = {
    {"Alt+Enter", SDLK_RETURN, KMOD_ALT},
    {"Alt+Enter", SDLK_KP_ENTER, KMOD_ALT},
    {"F11", SDLK_F11, 0},
    {"Shift+F12", SDLK_F12, KMOD_SHIFT},
    {"F12", SDLK_F12, 0},
};

ScreenKey Named(const char* name) {
    for (const ScreenKeyRow& row : kScreenKeys) {
        for (const char* each : row.names) {
            if (each && std::strcmp(each, name) == 0) return row.does;
        }
    }
    return ScreenKey::kProgram;
}

}  // namespace

std::span<const SdlScreenKey> SdlScreenKeys() {
    return kSdlKeys;
}

ScreenKey ScreenKeyFor(SDL_Keycode key, Uint16 mod) {
    for (const SdlScreenKey& k : kSdlKeys) {
        if (k.code == key && (k.mod == 0 || (mod & k.mod) != 0)) return Named(k.name);
    }
    return ScreenKey::kProgram;
}

bool IsScreenOnlyKey(SDL_Keycode key) {
    for (const SdlScreenKey& k : kSdlKeys) {
        if (k.code == key && k.mod == 0) return true;
    }
    return false;
}

const std::string& ScreenKeysHint() {
    static const std::string hint = [] {
        std::string text;
        for (const ScreenKeyRow& row : kScreenKeys) {
            if (!text.empty()) text += "; ";
            text += row.names[0];
            if (row.names[1]) text += std::string(" or ") + row.names[1];
            text += std::string(": ") + row.hint;
        }
        return text;
    }();
    return hint;
}

}  // namespace host
