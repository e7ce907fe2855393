// The backend-independent half of a Host: frame counting, --frames, quit
// requests, pacing, recording and statistics. Backends only scan out and
// read keys.
#include "host/host.h"

#include <cstdio>
#include <ctime>
#include <thread>

#include "host/frame_stats.h"
#include "host/pacer.h"
#include "host/quit_signal.h"
#include "host/record_path.h"
#include "host/recorder.h"

namespace host {
namespace {

constexpr int kVkEscape = 0x1B;

// The GIF delay for a pace: 100 / fps hundredths, never under 2, the
// shortest delay viewers honour (2 at 60 fps and with no limit).
int GifDelay(int fps) {
    if (fps <= 0) return 2;
    const int delay = (100 + fps / 2) / fps;
    return delay < 2 ? 2 : delay;
}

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
}

Host::~Host() {
    Finish();
}

int64_t Host::Now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

bool Host::QuitRequested() const {
    return quitRequested_ || QuitSignalled();
}

bool Host::Failed() const {
    return shared_->failed;
}

void Host::PresentFrame(const BYTE* pixels, int pitch, const PALETTEENTRY* palette) {
    Shared& s = *shared_;
    const int64_t start = Now();
    if (framesShown_ == 0) {
        s.stats.firstPresent = start;
        const int fps = options_.maxFps >= 0 ? options_.maxFps : DefaultMaxFps();
        s.pacer = std::make_unique<Pacer>(fps, &Host::Now, [](int64_t ns) {
            std::this_thread::sleep_for(std::chrono::nanoseconds(ns));
        });
        if (!options_.record.empty() && !s.finished) {
            std::string why;
            switch (ClassifyRecordPath(options_.record, &why)) {
                case RecordKind::kGif:
                    s.recorder = MakeGifRecorder(options_.record, GifDelay(fps));
                    break;
                case RecordKind::kPngSequence:
                    s.recorder = MakePngRecorder(options_.record);
                    break;
                case RecordKind::kInvalid:
                    std::fprintf(stderr, "embrel: cannot record to %s: %s\n",
                                 options_.record.c_str(), why.c_str());
                    s.failed = true;
                    break;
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

    if (s.recorder) {
        std::string error;
        if (!s.recorder->Write(pixels, pitch, modeWidth_, modeHeight_, palette, &error)) {
            std::fprintf(stderr, "embrel: %s\n", error.c_str());
            s.recorder.reset();
            s.failed = true;
        }
    }
    const int64_t recorded = Now();
    s.stats.recording += recorded - paced;

    ScanOut(pixels, pitch, palette);
    const int64_t end = Now();
    s.stats.scanOut += end - recorded;
    s.stats.lastPresentEnd = end;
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
    if (options_.stats) s.stats.Print(stderr);
}

}  // namespace host
