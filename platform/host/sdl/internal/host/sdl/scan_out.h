// The emulated screen onto the window, one of two ways: the renderer's
// texture (texture_scan_out.h), or the window's own surface where the
// renderer draws on the processor (surface_scan_out.h), chosen once a run
// at the first screen (ChooseScanOut; the rule, without SDL, in
// scan_out_choice.h).
//
// Both show a frame at most once per refresh slot of the display, not per
// copy (refresh_gate.h): a frame between two slots waits in the screen's
// memory and is shown at the next slot or the next key query (Flush), so
// --max-fps 0 runs at the speed of drawing while the screen still shows the
// latest picture. What is drawn over the picture (what a key did, else
// the keys' hint) is drawn here, at presentation only, never into the
// screen's memory: no screenshot, frame or recording has it.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "host/colour.h"
#include "host/sdl/hint.h"
#include "host/sdl/notice.h"
#include "host/sdl/refresh_gate.h"
#include "host/sdl/screen_memory.h"

namespace host {

class Vsync;

// How the way was chosen, for --stats.
struct ScanOutChoice {
    std::string rendererName;  // the renderer the choice made ("" where none)
    bool asked = false;        // by EMBREL_SCANOUT
    bool limited = false;      // the address space is limited: no OpenGL
};

class ScanOut {
public:
    virtual ~ScanOut() = default;

    // The screen is `window` now: false where nothing can be shown in it.
    virtual bool Open(SDL_Window* window) = 0;
    // Whether Open succeeded: a mode can be taken.
    virtual bool Opened() const = 0;
    // The emulated screen's mode, `width` x `height`: false where it cannot
    // be shown.
    virtual bool SetMode(int width, int height) = 0;
    // Whether a frame can be shown (a window and a mode).
    virtual bool Ready() const = 0;
    // For --stats: the way and what draws it.
    virtual std::string Report() const = 0;

    // The frames are shown in slots `interval` nanoseconds apart from now
    // on (Vsync::FollowDisplay), the next one at once.
    void FollowRefresh(int64_t interval);
    // A frame was presented: `screen` through `palette` (read during the
    // call only), shown now or at its slot.
    void Frame(const ScreenMemory& screen, const Colour* palette);
    // The window needs the last frame again (exposed, resized, switched).
    void Redraw() { redraw_ = true; }
    // Shows the frame that waits, or the last one again, when its slot has come.
    void Flush(const ScreenMemory& screen);
    // What was made for the window goes; nothing is shown until Open again.
    // Not left to the destructor: after a lost window nothing is freed.
    void Close();
    // The window went away under the program: forgotten without a call.
    void Forget();

protected:
    ScanOut(Hint& hint, Notice& notice) : hint_(hint), notice_(notice) {}

    // The line over the picture: what a key did while it shows (the hint
    // gives way to it), else the hint. `serial` changes whenever `text`
    // does (0: the hint's, which never changes).
    struct OverlayLine {
        HintPlace place;
        const TextPicture* text = nullptr;
        uint64_t serial = 0;
    };
    // Over a window of `outWidth` x `outHeight` whose picture lies at
    // `picture`, now; none while there is nothing to draw.
    std::optional<OverlayLine> Overlay(const Rect& picture, int outWidth, int outHeight);
    // The line with `serial` cannot be drawn: it is not shown again.
    void OverlayFailed(uint64_t serial);
    // The next frame is shown at once: the window's picture is new.
    void RestartSlots() { gate_.Reset(); }

    // Shows `screen` through `palette`; `newFrame` false: the frame shown
    // last, again. `redraw`: the window has lost what was drawn.
    virtual void Show(const ScreenMemory& screen, const Colour* palette, bool newFrame,
                      bool redraw) = 0;
    virtual void Drop() = 0;
    virtual void DropWithoutCalls() = 0;

private:
    Hint& hint_;
    Notice& notice_;
    RefreshGate gate_;
    bool pending_ = false;  // a frame arrived between refresh slots
    bool redraw_ = false;
    std::array<Colour, 256> palette_{};
};

// The way for the run, chosen at its first screen, `window`: the one
// EMBREL_SCANOUT asks for, else the texture unless the renderer draws on
// the processor, else the window's surface, and the texture where the
// surface cannot be drawn into. Where the address space is limited
// (AddressSpaceLimited) only the surface, whatever is asked (through SDL's
// software renderer where the host's rows cannot write its format). Null where
// the texture was asked for and no renderer can be had (the next screen
// chooses again), or where the surface it must take cannot be had: then
// `why` says so, and no screen can be shown in this run. Open it next.
std::unique_ptr<ScanOut> ChooseScanOut(SDL_Window* window, Vsync& vsync, Hint& hint, Notice& notice,
                                       std::string* why);

// A renderer as --stats names it: SDL's name, and for an OpenGL one the
// rasteriser after "on" ("opengl on llvmpipe ...").
std::string RendererName(SDL_Renderer* renderer);

}  // namespace host
