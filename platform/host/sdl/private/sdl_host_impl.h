// The SDL2 host's class, shared by its files: windows and the screen
// (sdl_host.cpp), scan-out (sdl_scanout.cpp), input (sdl_input.cpp),
// boxes (sdl_boxes.cpp) and another program's window as the screen
// (sdl_lent_window.cpp).
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "host/host.h"
#include "refresh_gate.h"
#include "x11_watch.h"

namespace host {

class SdlHost final : public Host, private X11WatchClient {
public:
    explicit SdlHost(const Options& options);
    ~SdlHost() override;

    void ShowWindow(HWND hwnd, const std::string& title, const Icon* icon) override;
    void DestroyWindow(HWND hwnd) override;
    bool HasDisplay() const override;
    void ExplainNoDisplay() override;
    bool AcquireScreen(HWND hwnd) override;
    bool SetMode(int width, int height) override;
    void ReleaseScreen() override;
    void SetPointerVisible(bool visible) override;
    void ShowMessageBox(const std::string& caption, const std::string& text) override;
    int ShowDialog(const DialogContent& content) override;

protected:
    void ScanOut(const PALETTEENTRY* palette) override;
    void WaitFor(int64_t ns) override;
    KeyState PollKey(int vk) override;
    int DefaultMaxFps() const override { return 60; }

private:
    // X11WatchClient: the server or the window went away under the program.
    [[noreturn]] void DisplayLost(const std::string& display) override;
    void WindowDestroyed(SDL_Window* window, const std::string& display) override;
    std::vector<SDL_Window*> Windows() const override;

    // SDL's video, started at the first need; false when no display is reachable.
    bool Video() const;
    SDL_Window* WindowFor(HWND hwnd, const std::string& title);
    void DropScreenResources();
    // Scan-out.
    // Presents at most once per refresh of the display `window` is on.
    void StartRefreshGate(SDL_Window* window);
    bool MakeTexture();
    void Upload(const BYTE* pixels, int pitch, const PALETTEENTRY* palette);
    void Present();
    void FlushPending();
    // Input.
    void DrainEvents();
    // Boxes: the window they belong to, out of full screen while they are up.
    SDL_Window* BoxParent();
    void LeaveFullScreenForBox(bool leave);

    mutable bool videoTried_ = false;
    mutable bool videoUp_ = false;
    mutable std::string noDisplay_;  // why Video() failed, for ExplainNoDisplay
    bool explained_ = false;
    // Once the display or one of the windows is lost, no window is touched
    // again and SDL is not shut down: the run is ending, and the server (if
    // it is still there) frees what a client leaves.
    enum class Lost { kNone, kWindow, kDisplay };
    Lost lost_ = Lost::kNone;

    std::map<HWND, SDL_Window*> windows_;
    HWND screenHwnd_ = nullptr;
    SDL_Window* screen_ = nullptr;  // the acquired window
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    bool pointerVisible_ = true;

    RefreshGate gate_;
    bool framePending_ = false;  // a frame arrived between refresh slots
    bool redraw_ = false;        // the window needs the last frame again
    std::array<PALETTEENTRY, 256> pendingPalette_{};
    std::vector<uint32_t> argb_;  // the palette as texture pixels

    std::map<int, KeyState> keys_;

    // Screensaver mode (sdl_lent_window.cpp). When the screen is a window
    // another program lent (--root, --window-id, XSCREENSAVER_WINDOW), there
    // is no window of ours: nothing goes full screen, the pointer is left
    // alone, no box is shown, and neither the screen's own keys nor any hint
    // drawn over the picture belong there.
    bool ScreenIsLent() const { return options().LentWindow(); }
    bool AcquireLentWindow();
    bool OpenLentWindow();
    void ReleaseLentWindow();
    // From WindowDestroyed: the owner ended its window, the run's normal end.
    void LentWindowGone(const std::string& display);
    SDL_Window* lent_ = nullptr;  // SDL's foreign window for it, made once
    unsigned long lentXid_ = 0;
};

}  // namespace host
