#include "support/scripted_host.h"

#include <cstring>
#include <memory>

namespace test_support {

ScriptedHost::ScriptedHost(const host::Options& options) : HeadlessHost(options) {}

ScriptedHost::Window* ScriptedHost::Find(host::WindowId id) {
    for (Window& w : windows_) {
        if (w.id == id && !w.destroyed) return &w;
    }
    return nullptr;
}

const ScriptedHost::Window* ScriptedHost::FindShownWindow(host::WindowId id) const {
    // The latest window with that handle: handles may be reused after a destroy.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        if (it->id == id) return &*it;
    }
    return nullptr;
}

void ScriptedHost::ShowWindow(host::WindowId id, const std::string& title, const host::Icon* icon) {
    Window* w = Find(id);
    if (!w) {
        windows_.push_back(Window{});
        w = &windows_.back();
        w->id = id;
    }
    w->title = title;
    w->iconWidth = icon ? icon->width : 0;
    w->iconHeight = icon ? icon->height : 0;
    ++w->shown;
    if (ScreenAcquired() && screenWindow_ == id) w->fullScreen = !options().windowed;
}

void ScriptedHost::DestroyWindow(host::WindowId id) {
    if (Window* w = Find(id)) {
        w->destroyed = true;
        w->fullScreen = false;
    }
}

bool ScriptedHost::AcquireScreen(host::WindowId id) {
    if (!hasDisplay_ || acquireFails_ || !HeadlessHost::AcquireScreen(id)) return false;
    screenWindow_ = id;
    ++acquireCount_;
    Window* w = Find(id);
    if (!w) {
        // As with the sdl host, exclusive mode gives a window that was not
        // shown yet one of its own.
        windows_.push_back(Window{});
        w = &windows_.back();
        w->id = id;
    }
    w->fullScreen = !options().windowed;
    return true;
}

bool ScriptedHost::SetMode(int width, int height) {
    // The screen's memory may be made anew: the frame shown from it is read first.
    if (width > 0 && height > 0) LastFrame();
    return HeadlessHost::SetMode(width, height);
}

void ScriptedHost::ReleaseScreen() {
    if (!ScreenAcquired()) return;
    HeadlessHost::ReleaseScreen();
    ++releaseCount_;
    if (Window* w = Find(screenWindow_)) w->fullScreen = false;
    screenWindow_ = {};
    pointerVisible_ = true;
}

void ScriptedHost::ShowMessageBox(const std::string& caption, const std::string& text) {
    messageBoxes_.push_back({caption, text});
}

int ScriptedHost::ShowDialog(const host::DialogContent& content) {
    dialogs_.push_back(content);
    dialogs_.back().icon = nullptr;
    return dialogAnswer_ ? dialogAnswer_(content) : HeadlessHost::ShowDialog(content);
}

void ScriptedHost::ScanOut(const host::Colour* palette) {
    std::memcpy(last_.palette.data(), palette, sizeof(host::Colour) * 256);
    hasFrame_ = true;
    pending_ = true;
    if (keepAll_) all_.push_back(LastFrame());
}

void ScriptedHost::Capture() const {
    Frame& f = last_;
    f.width = ModeWidth();
    f.height = ModeHeight();
    f.pixels.resize(static_cast<size_t>(f.width) * f.height);
    const uint8_t* screen = ScreenBits();
    for (int y = 0; y < f.height && screen != nullptr; ++y) {
        std::memcpy(f.pixels.data() + static_cast<size_t>(y) * f.width,
                    screen + static_cast<ptrdiff_t>(y) * ScreenPitch(), f.width);
    }
    pending_ = false;
}

const ScriptedHost::Frame& ScriptedHost::LastFrame() const {
    if (pending_) Capture();
    return last_;
}

void ScriptedHost::SetKeyDown(int vk, bool down) {
    if (!down)
        keys_.Release(vk);
    else if (!keys_.IsDown(vk))
        keys_.Press(vk);
}

host::KeyState ScriptedHost::PollKey(int vk) {
    const long index = keyQueries_++;
    if (keyScript_) return keyScript_(vk, FramesShown(), index);
    return keys_.Query(vk);
}

ScriptedHost& InstallScriptedHost(const host::Options& options) {
    auto owned = std::make_unique<ScriptedHost>(options);
    ScriptedHost& installed = *owned;
    host::Install(std::move(owned));
    return installed;
}

}  // namespace test_support
