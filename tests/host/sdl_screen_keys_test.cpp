// The screen's keys as SDL reports them, mapped by the names of the keys'
// table, and the hint told from that table.
#include "host/sdl/screen_keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

using host::ScreenKey;

TEST(ScreenKeysTest, TheScreensKeysAndNoOthers) {
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        ScreenKey want;
    };
    const Case cases[] = {
        {SDLK_RETURN, KMOD_LALT, ScreenKey::kSwitchMode},
        {SDLK_RETURN, KMOD_RALT, ScreenKey::kSwitchMode},
        {SDLK_KP_ENTER, KMOD_LALT, ScreenKey::kSwitchMode},
        {SDLK_RETURN, KMOD_NONE, ScreenKey::kProgram},
        {SDLK_RETURN, KMOD_LCTRL, ScreenKey::kProgram},
        {SDLK_F11, KMOD_NONE, ScreenKey::kSwitchMode},
        {SDLK_F12, KMOD_NONE, ScreenKey::kScreenshot},
        {SDLK_F12, KMOD_NUM, ScreenKey::kScreenshot},
        {SDLK_F12, KMOD_LSHIFT, ScreenKey::kVideo},
        {SDLK_F12, KMOD_RSHIFT, ScreenKey::kVideo},
        {SDLK_ESCAPE, KMOD_NONE, ScreenKey::kProgram},
        {SDLK_ESCAPE, KMOD_LALT, ScreenKey::kProgram},
        {SDLK_F10, KMOD_NONE, ScreenKey::kProgram},
        {SDLK_a, KMOD_LALT, ScreenKey::kProgram},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::ScreenKeyFor(c.key, c.mod), c.want) << c.key << " mod " << c.mod;
    EXPECT_TRUE(host::IsScreenOnlyKey(SDLK_F11));
    EXPECT_TRUE(host::IsScreenOnlyKey(SDLK_F12));
    EXPECT_FALSE(host::IsScreenOnlyKey(SDLK_RETURN));
    EXPECT_FALSE(host::IsScreenOnlyKey(SDLK_ESCAPE));
}

// Every key of the table that is the screen's has SDL's key for it, and
// SDL's keys name only keys of the table; a key of the table's second name
// does what its row does.
TEST(ScreenKeysTest, SdlsKeysAreTheTablesByName) {
    std::set<std::string> mapped;
    for (const host::SdlScreenKey& k : host::SdlScreenKeys()) mapped.insert(k.name);
    std::set<std::string> screens;
    for (const host::ScreenKeyRow& row : host::kScreenKeys) {
        for (const char* name : row.names) {
            if (name == nullptr) continue;
            if (row.does == ScreenKey::kProgram) {
                EXPECT_EQ(mapped.count(name), 0u) << name << " is the program's";
                continue;
            }
            screens.insert(name);
            EXPECT_EQ(mapped.count(name), 1u) << name << " has no SDL key";
        }
    }
    EXPECT_EQ(mapped, screens);
    for (const host::SdlScreenKey& k : host::SdlScreenKeys()) {
        const ScreenKey does = host::ScreenKeyFor(k.code, k.mod);
        for (const host::ScreenKeyRow& row : host::kScreenKeys) {
            for (const char* name : row.names) {
                if (name && std::strcmp(name, k.name) == 0) {
                    EXPECT_EQ(does, row.does) << k.name;
                }
            }
        }
    }
}

TEST(ScreenKeysTest, TheHintTellsEachRowsKeysAndWhatTheyDo) {
    EXPECT_EQ(host::ScreenKeysHint(),
              "Escape: quit; Alt+Enter or F11: window or full screen; F12: screenshot; "
              "Shift+F12: video");
}

}  // namespace
