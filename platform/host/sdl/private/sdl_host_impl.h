// The SDL2 host's class, shared by its files: windows and the screen
// (sdl_host.cpp), scan-out (sdl_scanout.cpp), input (sdl_input.cpp),
// boxes (sdl_boxes.cpp), another program's window as the screen
// (sdl_lent_window.cpp), and what the screen does for the user: its keys
// (sdl_screen_keys.cpp), screenshots and videos (sdl_captures.cpp), the
// remembered window (sdl_settings.cpp), monitors (sdl_monitors.cpp), the
// keys' hint (sdl_hint.cpp) and vsync (sdl_vsync.cpp).
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "bitmap_font.h"
#include "fit_rect.h"
#include "hint_place.h"
#include "host/host.h"
#include "host/key_book.h"
#include "host/recorder.h"
#include "host_settings.h"
#include "refresh_gate.h"
#include "scanout_choice.h"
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
    std::vector<Monitor> Monitors() override;

protected:
    void ScanOut(const PALETTEENTRY* palette) override;
    KeyState PollKey(int vk) override;
    // With vsync the display sets the pace.
    int DefaultMaxFps() const override { return vsync_ == Vsync::kOn ? 0 : 60; }
    void FinishBackendOutputs() override;
    std::string ScanOutReport() const override;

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
    // The renderer with its texture, or the window's surface where the
    // renderer draws on the processor (sdl_surface_scanout.cpp); chosen
    // once a run, at the first screen.
    bool OpenScanOut(SDL_Window* window);
    bool ScanOutReady() const {
        return scanOut_ == ScanOutPath::kSurface ? surfaceReady_ : texture_ != nullptr;
    }
    void PresentSurface();
    void DropSurface();
    std::string ScanOutPathReport() const;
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
    std::optional<ScanOutPath> scanOut_;  // none until the first screen
    bool scanOutAsked_ = false;           // by EMBREL_SCANOUT
    std::string rendererName_;            // for --stats
    bool surfaceReady_ = false;           // the surface path has a mode to show
    const SDL_Surface* shownSurface_ = nullptr;
    int shownWidth_ = 0, shownHeight_ = 0;
    bool hintDrawn_ = false;  // into the surface, at the last present
    bool pointerVisible_ = true;

    RefreshGate gate_;
    bool framePending_ = false;  // a frame arrived between refresh slots
    bool redraw_ = false;        // the window needs the last frame again
    std::array<PALETTEENTRY, 256> pendingPalette_{};

    KeyBook keys_;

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

    // What the screen does for the user. None of it touches the screen's
    // memory: the hint is drawn at presentation only.
    //
    // Screen keys: true when `key` was one (it never reaches keys_).
    bool TakeScreenKey(const SDL_KeyboardEvent& key);
    void SwitchMode();
    // Screenshots and videos under the pictures folder's Embrel/.
    void SaveScreenshotNow();
    void StartOrStopVideo();
    // Every frame presented: its palette kept for a screenshot, the frame
    // given to a video that runs.
    void NoteFrame(const PALETTEENTRY* palette);
    // The remembered window and mode (host.ini), read at the first screen.
    void LoadSettings();
    void SaveSettings();
    // Monitors: the screen's window full screen on one, or a window on one.
    bool ShowScreen(SDL_Window* window);
    bool EnterFullScreen(SDL_Window* window, int monitor);
    void EnterWindow(SDL_Window* window, int monitor);
    int AskedMonitor(const std::vector<Monitor>& monitors);
    Rect WindowRect(SDL_Window* window) const;
    // The hint: a line on a terminal, else a few seconds on the screen.
    void StartHint();
    // Where the hint goes while it is up (it comes up at the first call).
    std::optional<HintPlace> HintOnScreen(const Rect& picture, int outWidth, int outHeight);
    void DrawHint(const Rect& picture, int outWidth, int outHeight);
    void DropHint();
    // Vsync (the display's refresh is StartRefreshGate's).
    SDL_Renderer* MakeRenderer(SDL_Window* window);
    int VideoFps() const;

    bool modeChosen_ = false;
    bool windowed_ = false;  // the screen is a window now, not full screen
    bool settingsLoaded_ = false;
    bool settingsWritable_ = true;
    HostSettings settings_;
    std::optional<Rect> windowPlace_;  // where the window was last (settings, or this run)
    bool monitorWarned_ = false;
    std::array<PALETTEENTRY, 256> shownPalette_{};
    std::unique_ptr<Recorder> video_;
    std::string videoPath_;
    bool recordingSaid_ = false;
    enum class Vsync { kOff, kOn, kUnavailable };
    Vsync vsync_ = Vsync::kOff;
    int refreshHz_ = 60;
    enum class Hint { kNone, kPending, kShowing, kDone };
    Hint hint_ = Hint::kNone;
    int64_t hintUntil_ = 0;
    TextPicture hintText_;
    SDL_Texture* hintTexture_ = nullptr;
};

}  // namespace host
