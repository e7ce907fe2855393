// The keys already down when the screen's window gets the keyboard on
// Wayland. The compositor names them in the keyboard's enter event, which
// SDL 2.26 drops: SDL then never reports them (nor their release). So the
// host keeps a keyboard of its own on SDL's connection, on an event queue
// of its own that it reads at each key query, for that enter and for the
// release of the keys it named.
#pragma once

#include <SDL.h>

#include <vector>

struct wl_display;
struct wl_event_queue;
struct wl_keyboard;
struct wl_registry;
struct wl_seat;
struct wl_surface;
struct xkb_context;
struct xkb_keymap;

namespace host {

class WaylandKeys {
public:
    WaylandKeys() = default;
    WaylandKeys(const WaylandKeys&) = delete;
    WaylandKeys& operator=(const WaylandKeys&) = delete;
    // Forgets what it holds of the connection, which may be gone by then.
    ~WaylandKeys() { Close(true); }

    // Listens on the connection of `window` (nothing where it is no
    // Wayland window): the first seat's keyboard.
    void Open(SDL_Window* window);
    // What came since: the tracked keys (virtual keys) down as the keyboard
    // entered the window, and those it named that went up since.
    void Read(std::vector<int>* entered, std::vector<int>* released);
    // Before SDL's video ends; `connectionGone`: nothing is said to it (the
    // connection may be gone).
    void Close(bool connectionGone = false);

    // The listeners' part (C callbacks).
    void OnGlobal(wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    void OnCapabilities(uint32_t capabilities);
    void OnKeymap(uint32_t format, int fd, uint32_t size);
    void OnEnter(wl_surface* surface, const std::vector<uint32_t>& keys);
    void OnLeave();
    void OnKey(uint32_t key, uint32_t state);

private:
    int VirtualKeyOf(uint32_t key) const;

    wl_display* display_ = nullptr;
    wl_surface* surface_ = nullptr;
    wl_event_queue* queue_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_seat* seat_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;
    xkb_context* xkb_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    std::vector<uint32_t> named_;  // the enter's keys still down (evdev codes)
    std::vector<int> entered_;
    std::vector<int> released_;
};

}  // namespace host
