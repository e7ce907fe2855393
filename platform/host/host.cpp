// The backend-independent half of a Host: frame counting, --frames, quit
// requests, pacing, recording and statistics. Backends only scan out and
// read keys.
#include "host/host.h"

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "frame_stats.h"
#include "host/pacer.h"
#include "host/quit_signal.h"
#include "host/recorder.h"

namespace host {
namespace {

constexpr int kVkEscape = 0x1B;

}  // namespace

struct Host::Shared {
    std::unique_ptr<Pacer> pacer;  // made at the first frame, when DefaultMaxFps can be asked
    std::unique_ptr<Recorder> recorder;
    FrameStats stats;
    bool failed = false;
    bool finished = false;
};

Host::Host(const Options& options) : options_(options), shared_(std::make_unique<Shared>()) {
    InstallQuitSignals();
    shared_->stats.created = Now();
    shared_->stats.recordingRow = !CompiledRecorders().empty();
}

Host::~Host() {
    Finish();
}

int64_t Host::Now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void Host::WaitFor(int64_t ns) {
    timespec ts{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, 0, &ts, &ts) == EINTR) {
    }
}

bool Host::QuitRequested() const {
    return quitRequested_ || QuitSignalled();
}

bool Host::Failed() const {
    return shared_->failed;
}

void Host::NoteMode(int width, int height) {
    if (width == modeWidth_ && height == modeHeight_ && !screen_.empty()) return;
    modeWidth_ = width;
    modeHeight_ = height;
    screenPitch_ = (width + 7) / 8 * 8;
    screen_.assign(static_cast<size_t>(screenPitch_) * height, 0);
}

void Host::Present(const PALETTEENTRY* palette) {
    Shared& s = *shared_;
    const int64_t start = Now();
    if (framesShown_ == 0) {
        s.stats.firstPresent = start;
        s.stats.cpuAtFirst = FrameStats::CpuNow();
        const int fps = options_.maxFps >= 0 ? options_.maxFps : DefaultMaxFps();
        s.pacer = std::make_unique<Pacer>(fps, &Host::Now, [this](int64_t ns) { WaitFor(ns); });
        if (!options_.record.empty() && !s.finished) {
            std::string why;
            if (const RecorderEntry* row = FindRecorder(options_.record, &why)) {
                s.recorder = row->make(options_.record, fps);
            } else {
                std::fprintf(stderr, "embrel: cannot record to %s: %s\n", options_.record.c_str(),
                             why.c_str());
                s.failed = true;
            }
        }
    } else {
        s.stats.drawing += start - s.stats.lastPresentEnd;
    }
    ++framesShown_;
    s.stats.frames = framesShown_;

    s.pacer->Pace();
    const int64_t paced = Now();
    s.stats.pacing += paced - start;

    if (s.recorder && ScreenBits() != nullptr) {
        std::string error;
        if (!s.recorder->Write(ScreenBits(), screenPitch_, modeWidth_, modeHeight_, palette,
                               &error)) {
            std::fprintf(stderr, "embrel: %s\n", error.c_str());
            s.recorder.reset();
            s.failed = true;
        }
    }
    const int64_t recorded = Now();
    s.stats.recording += recorded - paced;

    ScanOut(palette);
    const int64_t end = Now();
    s.stats.scanOut += end - recorded;
    s.stats.lastPresentEnd = end;
    if (options_.stats) s.stats.cpuAtLast = FrameStats::CpuNow();
}

KeyState Host::QueryKey(int vk) {
    // The backend is asked in any case: reading its queue is what notices a
    // closed window.
    KeyState state = PollKey(vk);
    if (vk != kVkEscape) return state;
    const bool framesReached = options_.frames >= 0 && framesShown_ >= options_.frames;
    if (framesReached || QuitRequested()) {
        state.down = true;
        state.pressedSinceLastQuery = !escapeReported_ || state.pressedSinceLastQuery;
        escapeReported_ = true;
    }
    return state;
}

void Host::ScreenLost(const std::string& what) {
    if (screenLost_) return;
    screenLost_ = true;
    std::fprintf(stderr, "embrel: %s\n", what.c_str());
    shared_->failed = true;
    RequestQuit();
}

void Host::Finish() {
    Shared& s = *shared_;
    if (s.finished) return;
    s.finished = true;
    FinishBackendOutputs();
    if (s.recorder) {
        std::string error;
        if (!s.recorder->Finish(&error)) {
            std::fprintf(stderr, "embrel: %s\n", error.c_str());
            s.failed = true;
        }
        s.recorder.reset();
    } else if (!options_.record.empty() && framesShown_ == 0) {
        // No file is made for a run without frames; say so rather than
        // leave the user looking for it.
        std::fprintf(stderr, "embrel: nothing was recorded to %s: no frame was shown\n",
                     options_.record.c_str());
    }
    if (options_.stats) {
        s.stats.Print(stderr);
        if (const std::string report = ScanOutReport(); !report.empty())
            std::fprintf(stderr, "  %s\n", report.c_str());
    }
}

void Host::OutputFailed(const std::string& error) {
    std::fprintf(stderr, "embrel: %s\n", error.c_str());
    shared_->failed = true;
}

}  // namespace host
