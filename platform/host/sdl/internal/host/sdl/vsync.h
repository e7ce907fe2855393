// --vsync and the display's refresh. With --vsync, presents wait for the
// display's refresh, which then sets the pace. SDL stands in with a timer of
// its own where the driver cannot swap in step (Xvfb); that is no vsync,
// so it is said once, and the host paces frames as without --vsync.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace host {

class Vsync {
public:
    explicit Vsync(bool asked) : asked_(asked) {}

    // A renderer for `window` (SDL's choice, else its software one), in
    // step with the display where --vsync asks and a GL swap interval took.
    SDL_Renderer* MakeRenderer(SDL_Window* window);
    // The frames go to the window's own surface, which has no vsync.
    void NoteSurfaceScanOut();
    // Whether presents wait for the display's refresh.
    bool On() const { return state_ == State::kOn; }

    // Follows the refresh of the display `window` is on (60 Hz where it
    // is not known): the time between two refresh slots, in nanoseconds; 1
    // while presents wait for the refresh themselves.
    int64_t FollowDisplay(SDL_Window* window);
    int RefreshHz() const { return refreshHz_; }

    // The pace of a video made of the presented frames: `fps` (0: none),
    // held to the display's refresh while presents follow it.
    int VideoFps(int fps) const;
    // The "vsync: ..." line of --stats.
    std::string Report() const;

private:
    enum class State { kOff, kOn, kUnavailable };
    const bool asked_;
    State state_ = State::kOff;
    int refreshHz_ = 60;
};

}  // namespace host
