// Keys from SDL's event queue, read when the program asks for one: the
// program pumps no messages, so this is where the window's events are seen.
#include "sdl_host_impl.h"
#include "sdl_keys.h"

namespace host {

void SdlHost::DrainEvents() {
    if (!videoUp_) return;
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_KEYDOWN:
                if (TakeScreenKey(event.key)) break;  // the screen's (sdl_screen_keys.cpp)
                if (int vk = VirtualKeyFor(event.key.keysym.sym)) {
                    if (event.key.repeat)
                        keys_.Hold(vk);
                    else
                        keys_.Press(vk);
                }
                break;
            case SDL_KEYUP:
                if (TakeScreenKey(event.key)) break;
                if (int vk = VirtualKeyFor(event.key.keysym.sym)) keys_.Release(vk);
                break;
            case SDL_QUIT:
                RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        RequestQuit();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        redraw_ = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Keys let go elsewhere never come back as key-ups.
                        keys_.ReleaseAll();
                        break;
                }
                break;
        }
    }
}

KeyState SdlHost::PollKey(int vk) {
    DrainEvents();
    FlushPending();
    return keys_.Query(vk);
}

}  // namespace host
