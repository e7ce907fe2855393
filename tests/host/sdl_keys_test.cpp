// The keys the sdl host tracks: SDL's key codes and X11's keysyms as the
// program's virtual keys.
#include "host/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

namespace {

TEST(SdlKeysTest, VirtualKeys) {
    struct Case {
        SDL_Keycode key;
        int vk;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, 0x1B}, {SDLK_RETURN, 0x0D}, {SDLK_KP_ENTER, 0x0D}, {SDLK_SPACE, 0x20},
        {SDLK_a, 'A'},       {SDLK_z, 'Z'},       {SDLK_0, '0'},         {SDLK_9, '9'},
        {SDLK_LEFT, 0x25},   {SDLK_UP, 0x26},     {SDLK_RIGHT, 0x27},    {SDLK_DOWN, 0x28},
        {SDLK_F1, 0x70},     {SDLK_F6, 0x75},     {SDLK_F12, 0x7B},      {SDLK_LSHIFT, 0x10},
        {SDLK_RCTRL, 0x11},  {SDLK_DELETE, 0x2E}, {SDLK_F13, 0},         {SDLK_CAPSLOCK, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(host::VirtualKeyFor(c.key), c.vk) << c.key;
}

// The keys already down when the window is shown come as keysyms (X11's,
// xkbcommon's): the same virtual keys as SDL's events give.
TEST(SdlKeysTest, VirtualKeysOfKeysyms) {
    struct Case {
        uint32_t keysym;
        int vk;
    };
    const Case cases[] = {
        {XK_Escape, 0x1B},
        {XK_Return, 0x0D},
        {XK_KP_Enter, 0x0D},
        {XK_space, 0x20},
        {XK_a, 'A'},
        {XK_z, 'Z'},
        {XK_0, '0'},
        {XK_9, '9'},
        {XK_Left, 0x25},
        {XK_Up, 0x26},
        {XK_Right, 0x27},
        {XK_Down, 0x28},
        {XK_F1, 0x70},
        {XK_F12, 0x7B},
        {XK_KP_1, 0x61},
        {XK_KP_0, 0x60},
        {XK_Shift_R, 0x10},
        {XK_Control_R, 0x11},
        {XK_Delete, 0x2E},
        // A letter's key is found by its unshifted keysym, the keypad's by
        // its digit (Num Lock's level): the others are no keys of their own.
        {XK_A, 0},
        {XK_KP_End, 0},
        {XK_F13, 0},
        {XK_Caps_Lock, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(host::VirtualKeyForKeysym(c.keysym), c.vk) << c.keysym;
}

}  // namespace
