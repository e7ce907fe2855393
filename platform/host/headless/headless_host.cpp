#include "host/headless_host.h"

#include <cstring>

#include "host/host_table.h"

namespace host {

HeadlessHost::HeadlessHost(const Options& options) : Host(options) {}

HeadlessHost::Window* HeadlessHost::Find(HWND hwnd) {
    for (Window& w : windows_) {
        if (w.hwnd == hwnd && !w.destroyed) return &w;
    }
    return nullptr;
}

const HeadlessHost::Window* HeadlessHost::FindShownWindow(HWND hwnd) const {
    // The latest window with that handle: handles may be reused after a destroy.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        if (it->hwnd == hwnd) return &*it;
    }
    return nullptr;
}

void HeadlessHost::ShowWindow(HWND hwnd, const std::string& title, const Icon* icon) {
    Window* w = Find(hwnd);
    if (!w) {
        windows_.push_back(Window{});
        w = &windows_.back();
        w->hwnd = hwnd;
    }
    w->title = title;
    w->iconWidth = icon ? icon->width : 0;
    w->iconHeight = icon ? icon->height : 0;
    ++w->shown;
    if (acquired_ && screenWindow_ == hwnd) w->fullScreen = !options().windowed;
}

void HeadlessHost::DestroyWindow(HWND hwnd) {
    if (Window* w = Find(hwnd)) {
        w->destroyed = true;
        w->fullScreen = false;
    }
}

bool HeadlessHost::AcquireScreen(HWND hwnd) {
    if (!hasDisplay_ || acquireFails_) return false;
    acquired_ = true;
    screenWindow_ = hwnd;
    ++acquireCount_;
    Window* w = Find(hwnd);
    if (!w) {
        // As with the sdl host, exclusive mode gives a window that was not
        // shown yet one of its own.
        windows_.push_back(Window{});
        w = &windows_.back();
        w->hwnd = hwnd;
    }
    w->fullScreen = !options().windowed;
    return true;
}

bool HeadlessHost::SetMode(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    LastFrame();  // the screen's memory is about to be made anew
    NoteMode(width, height);
    return true;
}

void HeadlessHost::ReleaseScreen() {
    if (!acquired_) return;
    acquired_ = false;
    ++releaseCount_;
    if (Window* w = Find(screenWindow_)) w->fullScreen = false;
    screenWindow_ = nullptr;
    pointerVisible_ = true;
}

void HeadlessHost::ShowMessageBox(const std::string& caption, const std::string& text) {
    messageBoxes_.push_back({caption, text});
}

int HeadlessHost::ShowDialog(const DialogContent& content) {
    dialogs_.push_back(content);
    dialogs_.back().icon = nullptr;
    if (dialogAnswer_) return dialogAnswer_(content);
    if (boxEnd_ != BoxEnd::kEnter) return content.cancelId;
    for (const DialogContent::Button& b : content.buttons) {
        if (b.isDefault) return b.id;
    }
    return 1;  // IDOK
}

void HeadlessHost::ScanOut(const PALETTEENTRY* palette) {
    std::memcpy(last_.palette.data(), palette, sizeof(PALETTEENTRY) * 256);
    hasFrame_ = true;
    // The screen's memory is read when someone looks at the frame, as a
    // display scans out at its refresh rather than per copy.
    pending_ = true;
    if (keepAll_) all_.push_back(LastFrame());
}

void HeadlessHost::Capture() const {
    Frame& f = last_;
    f.width = ModeWidth();
    f.height = ModeHeight();
    f.pixels.resize(static_cast<size_t>(f.width) * f.height);
    const BYTE* screen = ScreenBits();
    for (int y = 0; y < f.height && screen != nullptr; ++y) {
        std::memcpy(f.pixels.data() + static_cast<size_t>(y) * f.width,
                    screen + static_cast<ptrdiff_t>(y) * ScreenPitch(), f.width);
    }
    pending_ = false;
}

const HeadlessHost::Frame& HeadlessHost::LastFrame() const {
    if (pending_) Capture();
    return last_;
}

void HeadlessHost::SetKeyDown(int vk, bool down) {
    if (!down)
        keys_.Release(vk);
    else if (!keys_.IsDown(vk))
        keys_.Press(vk);
}

KeyState HeadlessHost::PollKey(int vk) {
    const long index = keyQueries_++;
    if (keyScript_) return keyScript_(vk, FramesShown(), index);
    return keys_.Query(vk);
}

extern const HostEntry kHeadlessHost = {
    "headless",
    false,
    [] { return true; },
    [](const Options& options) -> std::unique_ptr<Host> {
        return std::make_unique<HeadlessHost>(options);
    },
};

HeadlessHost& InstallHeadlessHost(const Options& options) {
    auto owned = std::make_unique<HeadlessHost>(options);
    HeadlessHost& installed = *owned;
    Install(std::move(owned));
    return installed;
}

}  // namespace host
