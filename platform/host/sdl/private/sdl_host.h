// The SDL2 host: the windows, SDL's events and the screen's mode (full
// screen or a window, on a monitor), using the parts that own the rest,
// each with its own state: the scan-out (scan_out.h), vsync and the
// display's refresh (vsync.h), the hint (hint.h), what a screen key did
// (notice.h), the screen keys' captures (captures.h), the remembered
// window (window_memory.h), the lent window of screensaver mode
// (lent_window.h), SDL's video (sdl_video.h) and the keys
// (host/key_book.h). Its files: the windows and the screen (sdl_host.cpp),
// the events and the screen keys (sdl_events.cpp), full screen, windows and
// monitors (sdl_monitors.cpp), boxes (sdl_boxes.cpp).
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "host/host.h"
#include "host/key_book.h"
#include "host/sdl/captures.h"
#include "host/sdl/hint.h"
#include "host/sdl/lent_window.h"
#include "host/sdl/notice.h"
#include "host/sdl/scan_out.h"
#include "host/sdl/screen_memory.h"
#include "host/sdl/sdl_video.h"
#include "host/sdl/vsync.h"
#include "host/sdl/window_memory.h"
#include "wayland_keys.h"
#include "x11_watch.h"

namespace host {

class SdlHost final : public Host, private X11WatchClient {
public:
    explicit SdlHost(const Options& options);
    ~SdlHost() override;

    void ShowWindow(WindowId id, const std::string& title, const Icon* icon) override;
    void DestroyWindow(WindowId id) override;
    bool HasDisplay() const override;
    void ExplainNoDisplay() override;
    bool AcquireScreen(WindowId id) override;
    bool SetMode(int width, int height) override;
    void ReleaseScreen() override;
    void SetPointerVisible(bool visible) override;
    void ShowMessageBox(const std::string& caption, const std::string& text) override;
    int ShowDialog(const DialogContent& content) override;
    std::vector<Monitor> Monitors() override;

protected:
    void ScanOut(const Colour* palette) override;
    KeyState PollKey(int vk) override;
    // With vsync the display sets the pace.
    int DefaultMaxFps() const override { return vsync_.On() ? 0 : 60; }
    void FinishBackendOutputs() override { captures_.FinishVideo(); }
    std::string ScanOutReport() const override;

private:
    // X11WatchClient: the server or the window went away under the program.
    [[noreturn]] void DisplayLost(const std::string& display) override;
    // The connection to `display` ("the display :0", "the Wayland display
    // wayland-0") is gone: the outputs finished, one line, status 1.
    [[noreturn]] void ConnectionLost(const std::string& display);
    // Whether SDL's quit came from a Wayland compositor that went away.
    bool WaylandGone() const;
    void WindowDestroyed(SDL_Window* window, const std::string& display) override;
    std::vector<SDL_Window*> Windows() const override;
    bool LentWindowEnded(bool noSuchWindow, unsigned long resource,
                         const std::string& display) override;

    // SDL's video, started at the first need; false when no display is
    // reachable, and once the display or a window was lost.
    bool Video() const;
    SDL_Window* WindowFor(WindowId id, const std::string& title);
    // The screen's memory as the parts read it.
    ScreenMemory Memory() const { return {ScreenBits(), ScreenPitch(), ModeWidth(), ModeHeight()}; }
    // The scan-out for `window`, chosen at the run's first screen; where
    // none can be had at all, sets noScreen_ and says why.
    bool OpenScanOut(SDL_Window* window);
    // Whether `window` takes its colours from a palette (an 8-bit X
    // screen), where neither scan-out draws: said once.
    bool PaletteScreen(SDL_Window* window);
    // Frames in step with the refresh of the display `window` is on.
    void FollowRefresh(SDL_Window* window);
    void DropScreenResources();

    // Events (sdl_events.cpp): the queue read at every key query, the
    // screen's own keys taken out of it before the program's keys see them.
    void DrainEvents();
    // The keys already down once the screen is shown, which SDL never
    // reports: down to the first query, and followed on the display until
    // they go up (SDL drops the release of a key it did not see go down)
    // or SDL reports them.
    void SeedKeysDown();
    void FollowKeysDown();
    // True when `key` was one of the screen's (it never reaches keys_).
    bool TakeScreenKey(const SDL_KeyboardEvent& key);
    void SwitchMode();
    void Redraw() {
        if (scanOut_) scanOut_->Redraw();
    }

    // Before each SDL call that waits for `window` to be shown (showing it,
    // its border on a shown one): shown here, 10 seconds at most
    // (x11_map.h). False where it was not, and the call must not be made:
    // the window manager's failure, said once (noScreen_), or a quit signal.
    bool MapInTime(SDL_Window* window);
    bool ShowInTime(SDL_Window* window);
    bool SetBordered(SDL_Window* window, bool bordered);

    // Full screen or a window (sdl_monitors.cpp), on a monitor. False where
    // the window could not be shown.
    bool ShowScreen(SDL_Window* window);
    bool EnterFullScreen(SDL_Window* window, int monitor);
    bool EnterWindow(SDL_Window* window, int monitor);
    // A monitor came, went or changed its mode: full screen covers the one
    // it is on as it is now, where no window manager does it.
    void FollowMonitors();
    int AskedMonitor(const std::vector<Monitor>& monitors);
    Rect WindowRect(SDL_Window* window) const;

    // Boxes (sdl_boxes.cpp): out of full screen while they are up.
    void LeaveFullScreenForBox(bool leave);

    // Screensaver mode: the screen is a window another program lent. There
    // is no window of ours: nothing goes full screen, the pointer is left
    // alone, no box is shown, and neither the screen's own keys, the hint
    // nor the remembered window belong there.
    bool ScreenIsLent() const { return options().LentWindow(); }
    bool AcquireLentWindow();
    void ReleaseLentWindow();
    // The owner ended its window, the run's normal end: from
    // WindowDestroyed, LentWindowEnded, or the lent window's own watch
    // (LentWindowCheck). Said once.
    void LentWindowGone(const std::string& display);
    // Whether the lent window is gone (`now`: asking the server); when it
    // is, the run ends as its owner chose.
    bool LentWindowCheck(bool now);

    mutable SdlVideo video_;
    // Once the display or one of the windows is lost, no window is touched
    // again and SDL is not shut down: the run is ending, and the server (if
    // it is still there) frees what a client leaves.
    enum class Lost { kNone, kWindow, kDisplay };
    Lost lost_ = Lost::kNone;
    // No screen can be shown in this run (no scan-out can be had, the
    // window manager did not show the window, or the lent window went while
    // it was being attached): said once, and the run ends at its first key
    // query; exclusive mode and the mode still succeed. A quit signal while
    // the window waited to be shown ends the run the same way, unsaid.
    bool noScreen_ = false;

    std::map<WindowId, SDL_Window*> windows_;
    SDL_Window* screen_ = nullptr;  // the acquired window
    // The screen's window after its frame window was destroyed, until the
    // screen is given back.
    SDL_Window* kept_ = nullptr;
    bool pointerVisible_ = true;
    bool modeChosen_ = false;
    bool windowed_ = false;  // the screen is a window now, not full screen
    bool monitorWarned_ = false;
    bool paletteSaid_ = false;
    KeyBook keys_;
    std::vector<int> keysDownUnseen_;  // seeded, and not reported by SDL since
    WaylandKeys waylandKeys_;          // where they come from on Wayland

    // What the screen does for the user; the hint and what a key did are
    // drawn by the scan-out (scan_out.h).
    Vsync vsync_;
    Hint hint_;
    Notice notice_;                           // what a screen key did, handed on by captures_
    std::unique_ptr<host::ScanOut> scanOut_;  // none until the first screen
    Captures captures_;
    WindowMemory memory_;
    LentWindow lent_;
};

}  // namespace host
