// The keys that belong to the screen, not the program: they are taken out
// of the event queue before the program's key state sees them.
#pragma once

#include <SDL.h>

namespace host {

enum class ScreenKey {
    kNone,        // the program's
    kSwitchMode,  // Alt+Enter, F11: full screen <-> window
    kScreenshot,  // F12
    kVideo,       // Shift+F12: start or stop a video
};

// What a key going down with modifiers `mod` does.
ScreenKey ScreenKeyFor(SDL_Keycode key, Uint16 mod);

// F11 and F12 are the screen's whatever the modifiers, so their key-ups
// are too; Enter is the program's again once Alt is not with it.
bool IsScreenOnlyKey(SDL_Keycode key);

// How to leave and which keys there are: shown on the screen for a few
// seconds, and one line on a terminal besides.
inline constexpr char kScreenKeysHint[] =
    "Escape: quit; Alt+Enter or F11: window or full screen; F12: screenshot; Shift+F12: video";

}  // namespace host
