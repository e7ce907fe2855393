#include "wayland_keys.h"

#include <SDL_syswm.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstring>

#include "host/sdl/sdl_keys.h"

namespace host {
namespace {

WaylandKeys* Of(void* data) {
    return static_cast<WaylandKeys*>(data);
}

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t version) {
    Of(data)->OnGlobal(registry, name, interface, version);
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistry = {Global, GlobalRemove};

void Capabilities(void* data, wl_seat*, uint32_t capabilities) {
    Of(data)->OnCapabilities(capabilities);
}
void SeatName(void*, wl_seat*, const char*) {}
const wl_seat_listener kSeat = {Capabilities, SeatName};

void Keymap(void* data, wl_keyboard*, uint32_t format, int fd, uint32_t size) {
    Of(data)->OnKeymap(format, fd, size);
}
void Enter(void* data, wl_keyboard*, uint32_t, wl_surface* surface, wl_array* keys) {
    std::vector<uint32_t> codes;
    const auto* key = static_cast<const uint32_t*>(keys->data);
    for (size_t i = 0; i < keys->size / sizeof(uint32_t); ++i) codes.push_back(key[i]);
    Of(data)->OnEnter(surface, codes);
}
void Leave(void* data, wl_keyboard*, uint32_t, wl_surface*) {
    Of(data)->OnLeave();
}
void Key(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
    Of(data)->OnKey(key, state);
}
void Modifiers(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}
void RepeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}
const wl_keyboard_listener kKeyboard = {Keymap, Enter, Leave, Key, Modifiers, RepeatInfo};

}  // namespace

void WaylandKeys::Open(SDL_Window* window) {
    Close();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND ||
        !info.info.wl.display)
        return;
    display_ = info.info.wl.display;
    surface_ = info.info.wl.surface;
    // Everything made from the wrapper is on the host's queue, never SDL's.
    queue_ = wl_display_create_queue(display_);
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue_);
    registry_ = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    wl_registry_add_listener(registry_, &kRegistry, this);
    // The globals, then the seat's capabilities (and so the keyboard).
    wl_display_roundtrip_queue(display_, queue_);
    if (seat_) wl_display_roundtrip_queue(display_, queue_);
}

void WaylandKeys::OnGlobal(wl_registry* registry, uint32_t name, const char* interface,
                           uint32_t version) {
    if (seat_ || std::strcmp(interface, wl_seat_interface.name) != 0) return;
    seat_ = static_cast<wl_seat*>(
        wl_registry_bind(registry, name, &wl_seat_interface, std::min<uint32_t>(version, 5)));
    wl_seat_add_listener(seat_, &kSeat, this);
}

void WaylandKeys::OnCapabilities(uint32_t capabilities) {
    if (keyboard_ || !(capabilities & WL_SEAT_CAPABILITY_KEYBOARD)) return;
    keyboard_ = wl_seat_get_keyboard(seat_);
    wl_keyboard_add_listener(keyboard_, &kKeyboard, this);
}

void WaylandKeys::OnKeymap(uint32_t format, int fd, uint32_t size) {
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
        void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (text != MAP_FAILED) {
            if (!xkb_) xkb_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
            if (xkb_) {
                xkb_keymap* keymap = xkb_keymap_new_from_string(
                    xkb_, static_cast<const char*>(text), XKB_KEYMAP_FORMAT_TEXT_V1,
                    XKB_KEYMAP_COMPILE_NO_FLAGS);
                if (keymap) {
                    if (keymap_) xkb_keymap_unref(keymap_);
                    keymap_ = keymap;
                }
            }
            munmap(text, size);
        }
    }
    close(fd);
}

int WaylandKeys::VirtualKeyOf(uint32_t key) const {
    if (!keymap_) return 0;
    // xkb's key codes are the evdev codes the compositor sends, plus 8; the
    // key's own keysym, else its second level's (the keypad's digit).
    for (xkb_level_index_t level = 0; level < 2; ++level) {
        const xkb_keysym_t* syms = nullptr;
        const int n = xkb_keymap_key_get_syms_by_level(keymap_, key + 8, 0, level, &syms);
        if (n == 1)
            if (const int vk = VirtualKeyForKeysym(syms[0])) return vk;
    }
    return 0;
}

void WaylandKeys::OnEnter(wl_surface* surface, const std::vector<uint32_t>& keys) {
    named_.clear();
    if (surface != surface_) return;
    for (uint32_t key : keys) {
        if (const int vk = VirtualKeyOf(key)) {
            named_.push_back(key);
            entered_.push_back(vk);
        }
    }
}

void WaylandKeys::OnLeave() {
    named_.clear();
}

void WaylandKeys::OnKey(uint32_t key, uint32_t state) {
    if (state != WL_KEYBOARD_KEY_STATE_RELEASED) return;
    auto it = std::find(named_.begin(), named_.end(), key);
    if (it == named_.end()) return;
    named_.erase(it);
    released_.push_back(VirtualKeyOf(key));
}

void WaylandKeys::Read(std::vector<int>* entered, std::vector<int>* released) {
    if (queue_) wl_display_dispatch_queue_pending(display_, queue_);
    entered->swap(entered_);
    released->swap(released_);
    entered_.clear();
    released_.clear();
}

void WaylandKeys::Close(bool connectionGone) {
    if (!connectionGone) {
        if (keyboard_) {
            if (wl_keyboard_get_version(keyboard_) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
                wl_keyboard_release(keyboard_);
            else
                wl_keyboard_destroy(keyboard_);
        }
        if (seat_) {
            if (wl_seat_get_version(seat_) >= WL_SEAT_RELEASE_SINCE_VERSION)
                wl_seat_release(seat_);
            else
                wl_seat_destroy(seat_);
        }
        if (registry_) wl_registry_destroy(registry_);
        if (queue_) wl_event_queue_destroy(queue_);
    }
    keyboard_ = nullptr;
    seat_ = nullptr;
    registry_ = nullptr;
    queue_ = nullptr;
    display_ = nullptr;
    surface_ = nullptr;
    if (keymap_) xkb_keymap_unref(keymap_);
    if (xkb_) xkb_context_unref(xkb_);
    keymap_ = nullptr;
    xkb_ = nullptr;
    named_.clear();
    entered_.clear();
    released_.clear();
}

}  // namespace host
