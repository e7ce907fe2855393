// The keys a run answers, as the user reads them: one table, from which
// --help lists them, and the sdl host maps SDL's keys onto them and tells
// them in its hint (host/sdl/screen_keys.h).
#pragma once

namespace host {

// What a key does.
enum class ScreenKey {
    kProgram,     // the program's: it reads the key itself (Escape ends it)
    kSwitchMode,  // full screen <-> window
    kScreenshot,
    kVideo,  // start or stop a video
};

struct ScreenKeyRow {
    ScreenKey does;
    // As the user reads them; a second one does what the first does.
    const char* names[2];
    const char* hint;  // in the hint, after the names: "Escape: quit"
    const char* help;  // in --help, after the first name
};

inline constexpr ScreenKeyRow kScreenKeys[] = {
    {ScreenKey::kProgram, {"Escape"}, "quit", "end the flame and the program"},
    {ScreenKey::kSwitchMode,
     {"Alt+Enter", "F11"},
     "window or full screen",
     "switch between full screen and a window"},
    {ScreenKey::kScreenshot,
     {"F12"},
     "screenshot",
     "save the picture as a PNG in the pictures folder's Embrel/"},
    {ScreenKey::kVideo,
     {"Shift+F12"},
     "video",
     "start or stop a video (.mp4) in the videos folder's Embrel/"},
};

}  // namespace host
