// The keys that belong to the screen, as SDL reports them.
#include "host/sdl/screen_keys.h"

#include <gtest/gtest.h>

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
        {SDLK_RETURN, KMOD_NONE, ScreenKey::kNone},
        {SDLK_RETURN, KMOD_LCTRL, ScreenKey::kNone},
        {SDLK_F11, KMOD_NONE, ScreenKey::kSwitchMode},
        {SDLK_F12, KMOD_NONE, ScreenKey::kScreenshot},
        {SDLK_F12, KMOD_NUM, ScreenKey::kScreenshot},
        {SDLK_F12, KMOD_LSHIFT, ScreenKey::kVideo},
        {SDLK_F12, KMOD_RSHIFT, ScreenKey::kVideo},
        {SDLK_ESCAPE, KMOD_NONE, ScreenKey::kNone},
        {SDLK_ESCAPE, KMOD_LALT, ScreenKey::kNone},
        {SDLK_F10, KMOD_NONE, ScreenKey::kNone},
        {SDLK_a, KMOD_LALT, ScreenKey::kNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::ScreenKeyFor(c.key, c.mod), c.want) << c.key << " mod " << c.mod;
    EXPECT_TRUE(host::IsScreenOnlyKey(SDLK_F11));
    EXPECT_TRUE(host::IsScreenOnlyKey(SDLK_F12));
    EXPECT_FALSE(host::IsScreenOnlyKey(SDLK_RETURN));
    EXPECT_FALSE(host::IsScreenOnlyKey(SDLK_ESCAPE));
}

}  // namespace
