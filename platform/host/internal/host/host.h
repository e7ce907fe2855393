// The machine behind the platform: screen, keyboard, pointer, clock and
// message boxes. Everything Win32/DirectDraw needs of Linux goes through the
// one Host of the process. The backends (sdl: a real window; headless: all
// in memory; web: a page's canvas) derive from Host and fill in its virtual
// calls; host.cpp does the rest for all of them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/colour.h"
#include "host/rect.h"

namespace host {

// A window as the host knows it: the number the platform gives each of its
// windows, which the host only compares and keeps. 0 is none.
enum class WindowId : uintptr_t {};

// The host options of the command line (see platform/main.cpp).
struct Options {
    bool headless = false;
    bool windowed = false;    // keep a window in exclusive mode instead of full screen
    long frames = -1;         // >= 0: Escape reads as down once this many frames were shown
    int maxFps = -1;          // -1: the host's default (sdl 60, headless 0); 0: no limit
    std::string record;       // "" none; "x.gif": one animated GIF; "x-%04d.png": PNG per frame
    bool stats = false;       // frames, fps and per-stage times to stderr at exit
    bool fullscreen = false;  // --fullscreen: the default, by name (windowed is false)
    int monitor = 0;          // the N-th of Monitors() (from 1); 0: the host's choice
    bool vsync = false;       // present in step with the display's refresh
    // Screensaver mode (sdl host, X11): the screen is a window another program
    // lent, not one of ours. windowId (--window-id, XSCREENSAVER_WINDOW) wins
    // over root (--root), as xscreensaver starts a hack with both.
    bool root = false;
    unsigned long windowId = 0;
    bool LentWindow() const { return root || windowId != 0; }
};

// One of the machine's monitors, on the desktop's coordinates.
struct Monitor {
    std::string name;
    Rect bounds;
    int refreshHz = 0;  // 0: not known
};

// An icon picture: 0xAARRGGBB, not premultiplied, top row first.
struct Icon {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};

// A modal box built from a dialog template: caption, lines of text, buttons.
struct DialogContent {
    struct Button {
        int id = 0;  // returned when this button ends the box
        std::string text;
        bool isDefault = false;  // Enter
    };
    std::string caption;
    std::vector<std::string> lines;
    std::vector<Button> buttons;
    int cancelId = 2;  // returned for Escape and the close box (IDCANCEL)
    const Icon* icon = nullptr;
};

// A key as a query finds it (key_book.h keeps the rule every host follows).
struct KeyState {
    bool down = false;  // down now, or pressed since the last query
    bool pressedSinceLastQuery = false;
};

// The host's contract. Single-threaded: only the main thread calls a Host.
//
// Call order: ShowWindow (any time) -> AcquireScreen -> SetMode ->
// Present ... -> ReleaseScreen. Key queries, pointer and boxes at any time.
//
// The screen's memory is the host's. SetMode makes it (ModeWidth() x
// ModeHeight() bytes, rows ScreenPitch() apart); the primary surface writes
// into it, as a program writes into the video memory of a real display, and
// Present shows what it holds through a palette. Nothing else hands the
// host pixels. Present is the frame call: it counts the frame, waits for
// the frame's slot (--max-fps) through the backend's WaitFor, records it
// and scans it out. A backend that cannot block (the browser) yields to its
// machine inside WaitFor or ScanOut, so the program's own loop runs as it is.
class Host {
public:
    // Finishes the recording (see Finish); backends give their windows back.
    virtual ~Host();

    // A top-level window became visible (again: its title or icon changed).
    virtual void ShowWindow(WindowId id, const std::string& title, const Icon* icon) = 0;
    virtual void DestroyWindow(WindowId id) = 0;

    // Whether a screen can be had at all; DirectDrawCreate fails without.
    virtual bool HasDisplay() const = 0;
    // Without one: says once, in a plain line before the failure reports,
    // which display could not be had and how to run without one.
    virtual void ExplainNoDisplay() {}
    // Exclusive mode for window `id`: its host window goes full screen (or
    // stays a window with --windowed). False when the host cannot give it.
    virtual bool AcquireScreen(WindowId id) = 0;
    // The emulated display's mode; only 8 bits per pixel exist. A new size
    // makes the screen's memory anew, zero-filled; the same size keeps it,
    // what it holds included.
    virtual bool SetMode(int width, int height) = 0;
    // Gives the screen back: the window leaves full screen, the pointer
    // returns. Nothing is shown after it until the next AcquireScreen.
    virtual void ReleaseScreen() = 0;

    // Shows the screen's memory through the 256 `palette` entries (read
    // during the call only). See the contract above.
    void Present(const Colour* palette);
    long FramesShown() const { return framesShown_; }
    // The emulated display's mode as last set (640 x 480 until SetMode).
    int ModeWidth() const { return modeWidth_; }
    int ModeHeight() const { return modeHeight_; }
    // The screen's memory: null before the first SetMode; the same address
    // for as long as the mode keeps its size. Rows are ScreenPitch() bytes
    // apart (the width rounded up to 8).
    uint8_t* ScreenBits() { return screen_.get(); }
    const uint8_t* ScreenBits() const { return screen_.get(); }
    int ScreenPitch() const { return screenPitch_; }

    // GetAsyncKeyState's answer for virtual key `vk`. A quit request from
    // the machine, and --frames once reached, read as Escape down.
    KeyState QueryKey(int vk);

    virtual void SetPointerVisible(bool visible) = 0;
    // Shows a message box and waits for it to be closed (or, headless,
    // records it). MessageBoxA writes the stderr line itself; the host only
    // shows the box, and shows nothing when no display is reachable.
    virtual void ShowMessageBox(const std::string& caption, const std::string& text) = 0;
    // Runs a modal box; returns the id of the button that ended it, or -1
    // when it cannot be shown.
    virtual int ShowDialog(const DialogContent& content) = 0;

    // The monitors a screen can be shown on, the primary first, as
    // --monitor numbers them (from 1); empty where there is no display.
    virtual std::vector<Monitor> Monitors() { return {}; }

    // Monotonic time in nanoseconds.
    static int64_t Now();

    // The machine asked the program to end (window closed; SIGINT, SIGTERM
    // and SIGHUP count too). Escape reads as down from then on.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const;

    // The screen went away under the program (the display's connection, or
    // the window another client destroyed): says `what` once on stderr, marks
    // the run failed and asks it to end, as a quit request does.
    void ScreenLost(const std::string& what);

    // Ends the run's outputs: the recording is completed (the GIF gets its
    // trailer) and --stats are printed. Idempotent; the destructor calls it.
    void Finish();
    // True once an output could not be written (the reason went to stderr);
    // the run then ends with exit status 1.
    bool Failed() const;

protected:
    explicit Host(const Options& options);
    const Options& options() const { return options_; }
    // Backends call this from SetMode once the mode is accepted.
    void NoteMode(int width, int height);

    // The backend's part of Present: shows the screen's memory through
    // `palette` (read during the call only). A backend may show it later, at
    // its display's refresh, from the same memory.
    virtual void ScanOut(const Colour* palette) = 0;
    // The backend's part of QueryKey, asked on every query (Escape too), so
    // it is where a backend reads its event queue.
    virtual KeyState PollKey(int vk) = 0;
    // Waits about `ns` nanoseconds: the pacer's wait. The default sleeps
    // until a quit signal (process::WaitUnlessQuit); a backend that cannot
    // block yields to its machine for that long instead.
    virtual void WaitFor(int64_t ns);
    // The pace when --max-fps is not given; 0: no limit.
    virtual int DefaultMaxFps() const = 0;
    // Whether --record takes each frame at the clock's time, as the run is
    // watched (frames beyond the recording's rate dropped, a late one held
    // for as long as it was shown). The headless host records at the
    // frames' count instead: frame n at n / fps seconds, the same files
    // on any machine.
    virtual bool RecordsInRealTime() const { return true; }

    // Outputs the backend writes itself (a recording started by a screen
    // key), completed at Finish before --stats. A backend that has any calls
    // Finish from its own destructor: the base's runs too late to reach it.
    virtual void FinishBackendOutputs() {}
    // One line for --stats on how the backend shows the frames (vsync), or "".
    virtual std::string ScanOutReport() const { return {}; }
    // An output of the backend's could not be written: says `error` on
    // stderr; the run goes on, and ends with status 1 (where a --record
    // that fails ends the run at once).
    void OutputFailed(const std::string& error);

private:
    Options options_;
    long framesShown_ = 0;
    int modeWidth_ = 640;
    int modeHeight_ = 480;
    int screenPitch_ = 0;
    // On a cache line, as the surfaces' memory is: the frame's copy onto
    // the primary then runs at the speed of a copy between two aligned
    // blocks (from a surface 16 bytes off the line's start it measured 5 to
    // 12% slower on an AMD EPYC).
    struct FreeScreen {
        void operator()(uint8_t* p) const;
    };
    std::unique_ptr<uint8_t[], FreeScreen> screen_;
    bool quitRequested_ = false;
    bool screenLost_ = false;
    bool escapeReported_ = false;  // the synthetic Escape's "pressed" bit went out
    // Pacing, recording and statistics live in the base; see host.cpp.
    struct Shared;
    std::unique_ptr<Shared> shared_;
};

// The process's host. Until Install is called it is a headless host with
// default options, so tests need no set-up. It outlives the static
// destructors (theDisplay gives the screen back from one) and is deleted
// at the very end of the process.
Host& Current();
// Replaces (and deletes) the current host; nullptr goes back to the lazy
// headless default.
void Install(std::unique_ptr<Host> host);
// A process that asks for it and whose run a quit signal ended ends by
// that signal, once the host is deleted at exit: the executable does, as
// Unix programs do; a test that signals itself goes on.
void EndBySignalAtExit();

// The one factory, over the table of the hosts this build has
// (host_table.h): the screen host unless options.headless, the headless
// one only then; never one in place of the other. Null, with `why` set,
// when the build has no such host.
std::unique_ptr<Host> Create(const Options& options, std::string* why);

}  // namespace host
