// The backend-independent half of a Host: frame counting, --frames, quit
// requests, pacing, recording and statistics. Backends only scan out and
// read keys.
#include "host/host.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>

#include "process/quit_signal.h"
#include "frame_stats.h"
#include "host/pacer.h"
#include "host/recorder.h"

namespace host {
namespace {

constexpr int kVkEscape = 0x1B;
constexpr std::align_val_t kScreenAlign{64};

}  // namespace

struct Host::Shared {
    std::unique_ptr<Pacer> pacer;  // made at the first frame, when DefaultMaxFps can be asked
    std::unique_ptr<Recorder> recorder;
    int fps = 0;  // the run's pace, as the recorder was made for it
    FrameStats stats;
    bool failed = false;
    // Makes Finish run once, and keeps a later first frame from opening a recorder that nothing
    // would finish.
    bool finished = false;
};

void Host::FreeScreen::operator()(uint8_t* p) const {
    ::operator delete(p, kScreenAlign);
}

Host::Host(const Options& options) : options_(options), shared_(std::make_unique<Shared>()) {
    process::InstallQuitSignals();
    shared_->stats.created = Now();
    shared_->stats.recordingRow = !CompiledRecorders().empty();
}

// The derived backend is already gone here, so virtual calls made by Finish reach only Host's own
// versions. After an earlier Finish this does nothing.
Host::~Host() {
    Finish();
}

// The monotonic clock does not jump when the time of day is set, so differences between two
// readings can be used as durations.
int64_t Host::Now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void Host::WaitFor(int64_t ns) {
    // A quit signal ends the wait: the frame goes out at once, and the
    // program's next key query reads Escape.
    process::WaitUnlessQuit(ns);
}

bool Host::QuitRequested() const {
    return quitRequested_ || process::QuitSignalled();
}

bool Host::Failed() const {
    return shared_->failed;
}

void Host::NoteMode(int width, int height) {
    if (width == modeWidth_ && height == modeHeight_ && screen_) return;
    modeWidth_ = width;
    modeHeight_ = height;
    screenPitch_ = (width + 7) / 8 * 8;
    const size_t size = static_cast<size_t>(screenPitch_) * height;
    screen_.reset();
    if (size == 0) return;
    screen_.reset(static_cast<uint8_t*>(::operator new(size, kScreenAlign)));
    std::memset(screen_.get(), 0, size);
}

void Host::Present(const Colour* palette) {
    Shared& s = *shared_;
    // Before the first frame's clock, so the reading lies in no stage.
    if (framesShown_ == 0 && options_.stats) s.stats.cpuAtFirst = FrameStats::CpuNow();
    const int64_t start = Now();
    if (framesShown_ == 0) {
        s.stats.firstPresent = start;
        const int fps = options_.maxFps >= 0 ? options_.maxFps : DefaultMaxFps();
        s.pacer = std::make_unique<Pacer>(fps, &Host::Now, [this](int64_t ns) { WaitFor(ns); });
        s.fps = fps;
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

    // The clock is read again only after a stage that ran: a frame of the
    // headless host, which neither waits nor records, reads it twice.
    const int64_t paced = s.pacer->Pace() != 0 ? Now() : start;
    s.stats.pacing += paced - start;

    const bool recording = s.recorder && ScreenBits() != nullptr;
    if (recording) {
        const int64_t at = RecordsInRealTime() ? paced : FrameExactTime(framesShown_ - 1, s.fps);
        std::string error;
        if (!s.recorder->Write(ScreenBits(), screenPitch_, modeWidth_, modeHeight_, palette, at,
                               &error)) {
            // The run was asked to be recorded: it ends with its recording.
            std::fprintf(stderr, "embrel: %s\n", error.c_str());
            s.recorder.reset();
            s.failed = true;
            RequestQuit();
        }
    }
    const int64_t recorded = recording ? Now() : paced;
    s.stats.recording += recorded - paced;

    ScanOut(palette);
    const int64_t end = Now();
    s.stats.scanOut += end - recorded;
    s.stats.lastPresentEnd = end;
}

KeyState Host::QueryKey(int vk) {
    // The backend is asked in any case: reading its queue is what notices a
    // closed window.
    KeyState state = PollKey(vk);
    if (vk != kVkEscape) return state;
    // A negative limit means none. With a limit of 100, Escape is reported from the first query
    // after the 100th Present.
    const bool framesReached = options_.frames >= 0 && framesShown_ >= options_.frames;
    if (framesReached || QuitRequested()) {
        state.down = true;
        // The first forced Escape counts as a new press; after that the key is just held, unless
        // the backend reports a press of its own.
        state.pressedSinceLastQuery = !escapeReported_ || state.pressedSinceLastQuery;
        escapeReported_ = true;
    }
    return state;
}

// Only the first loss is reported. The quit request then reaches the program as Escape through
// QueryKey.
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
    // The run's CPU time before the outputs are finished: closing the
    // window or a video's last frames are not the run's.
    if (options_.stats) {
        s.stats.cpuAtEnd = FrameStats::CpuNow();
        s.stats.finished = Now();
    }
    FinishBackendOutputs();
    std::string saved;
    // No file is made for a run without frames; that is said rather than
    // leave the user looking for it.
    bool nothing = !options_.record.empty() && framesShown_ == 0;
    if (s.recorder) {
        std::string error;
        if (!s.recorder->Finish(&error)) {
            std::fprintf(stderr, "embrel: %s\n", error.c_str());
            s.failed = true;
        } else {
            saved = s.recorder->SavedAs();
            nothing = saved.empty();
        }
        s.recorder.reset();
    }
    if (nothing) {
        std::fprintf(stderr, "embrel: nothing was recorded to %s: no frame was shown\n",
                     options_.record.c_str());
    } else if (!saved.empty() && saved != options_.record) {
        std::fprintf(stderr,
                     "embrel: a file named %s appeared during the run; the recording was saved "
                     "as %s\n",
                     options_.record.c_str(), saved.c_str());
    }
    if (options_.stats) {
        s.stats.Print(stderr);
        if (const std::string report = ScanOutReport(); !report.empty())
            std::fprintf(stderr, "  %s\n", report.c_str());
    }
}

// Unlike ScreenLost, this marks the run as failed without asking it to quit.
void Host::OutputFailed(const std::string& error) {
    std::fprintf(stderr, "embrel: %s\n", error.c_str());
    shared_->failed = true;
}

}  // namespace host
