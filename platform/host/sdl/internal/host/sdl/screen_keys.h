// The screen's keys of the table (host/screen_keys.h) as SDL reports them.
// They are taken out of the event queue before the program's key state
// sees them.
#pragma once

#include <SDL.h>

#include <span>
#include <string>

#include "host/screen_keys.h"

namespace host {

// One of the table's keys, by its name there: SDL's key code, and the
// modifiers one of which must be down with it (0: whatever is down).
struct SdlScreenKey {
    const char* name;
    SDL_Keycode code;
    Uint16 mod;
};
// Every one but the program's, a key with a modifier before the same key
// without.
std::span<const SdlScreenKey> SdlScreenKeys();

// What a key going down with modifiers `mod` does.
ScreenKey ScreenKeyFor(SDL_Keycode key, Uint16 mod);

// A key that is the screen's whatever the modifiers (F11, F12), so its
// key-ups are too; Enter is the program's again once Alt is not with it.
bool IsScreenOnlyKey(SDL_Keycode key);

// How to leave and which keys there are, from the table: shown on the
// screen for a few seconds, and one line on a terminal besides.
const std::string& ScreenKeysHint();

}  // namespace host
