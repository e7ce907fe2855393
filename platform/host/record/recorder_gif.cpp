// One animated GIF, written frame by frame so a long run holds no frames
// in memory but two: the last one written, and the one given after it,
// which waits for the next frame's time to know its delay. The first
// frame's palette is the global colour table; a frame whose palette
// differs carries its own.
//
// Every frame after the first is drawn over the one before ("do not
// dispose"), covering only the rectangle that changed, and a pixel that kept
// its colour may be written as the transparent index or as itself, whichever
// compresses better: flames leave much of the screen alone from frame to
// frame.
//
// Playback keeps the recorded pace: viewers stretch a delay under 2
// hundredths to 10, so above 50 frames a second only the frames that fall
// on the GIF's 2-hundredth ticks are kept (5 of 6 at 60).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "gif_lzw.h"
#include "recording_file.h"
#include "recording_pace.h"
#include "host/record_path.h"
#include "host/recorder.h"

namespace host {
namespace {

// The GIF's ticks: hundredths, or 2 hundredths above 50 frames a second.
// The frame of slot n (recording_pace.h) starts at the first tick at or
// after n / fps seconds; of frames that start at one tick the last is
// kept, and a kept frame lasts until the next one's start.
class GifTicks {
public:
    explicit GifTicks(int fps) : fps_(fps), ticksPerSecond_(fps_ > 50 ? 50 : 100) {}

    int64_t StartOf(int64_t slot) const { return (slot * ticksPerSecond_ + fps_ - 1) / fps_; }
    // A number of ticks in hundredths.
    int Hundredths(int64_t ticks) const {
        return static_cast<int>(ticks * (100 / ticksPerSecond_));
    }

private:
    int64_t fps_;
    int64_t ticksPerSecond_;
};

constexpr int kNoTransparency = -1;

class GifRecorder final : public Recorder {
public:
    GifRecorder(const std::string& path, int fps) : file_(path), pace_(fps), ticks_(pace_.Fps()) {}
    ~GifRecorder() override {
        std::string ignored;
        Finish(&ignored);
    }

    bool Write(const uint8_t* pixels, int pitch, int width, int height, const Colour* palette,
               int64_t ns, std::string* error) override {
        if (Failed() || finished_) return false;
        const int64_t slot = pace_.SlotOf(ns);
        if (slot < 0) return true;
        const int64_t start = ticks_.StartOf(slot);
        // The frame waiting ends where this one starts; one that starts at
        // the same tick gives way to it.
        if (waiting_ && start != waitingStart_ && !PutWaiting(start)) return Abandon(error);
        if (!started_ && !Start(width, height, palette, error)) return false;
        // The file's screen is the first frame's size; a later mode change
        // is cut to it.
        waitingWidth_ = std::min(width, screenWidth_);
        waitingHeight_ = std::min(height, screenHeight_);
        for (int y = 0; y < waitingHeight_; ++y) {
            std::memcpy(&waitingPixels_[static_cast<size_t>(y) * waitingWidth_],
                        pixels + static_cast<ptrdiff_t>(y) * pitch, waitingWidth_);
        }
        std::copy(palette, palette + 256, waitingPalette_.begin());
        waiting_ = true;
        waitingStart_ = start;
        return true;
    }

    bool Finish(std::string* error) override {
        if (finished_) return !Failed();
        finished_ = true;
        if (Failed() || !started_) return !Failed();
        // The last frame lasts its slot; where that ends on its own tick
        // it is dropped, as one followed at that tick would be.
        if (waiting_ && !PutWaiting(ticks_.StartOf(pace_.LastSlot() + 1))) return Abandon(error);
        const uint8_t trailer = 0x3B;
        if (!file_.Write(&trailer, 1) || !file_.Close()) return Abandon(error);
        return true;
    }

    std::string SavedAs() const override { return file_.SavedAs(); }

private:
    bool Start(int width, int height, const Colour* palette, std::string* error) {
        // Under a temporary name until the trailer is written.
        std::string reason;
        if (!file_.Open(&reason)) return Fail(error, file_.Path(), reason);
        started_ = true;
        screenWidth_ = width;
        screenHeight_ = height;
        std::copy(palette, palette + 256, global_.begin());
        std::copy(palette, palette + 256, shownPalette_.begin());
        shown_.assign(static_cast<size_t>(width) * height, 0);
        waitingPixels_.resize(shown_.size());

        bytes_.clear();
        PutText("GIF89a");
        Put16(width);
        Put16(height);
        // A global table of 256 entries, 8 bits a primary.
        bytes_.insert(bytes_.end(), {0xF7, 0, 0});
        PutColors(palette);
        // NETSCAPE2.0: loop forever.
        bytes_.insert(bytes_.end(), {0x21, 0xFF, 11});
        PutText("NETSCAPE2.0");
        bytes_.insert(bytes_.end(), {3, 1, 0, 0, 0});
        if (!file_.Write(bytes_.data(), bytes_.size())) return Abandon(error);
        return true;
    }

    // The frame waiting, until `end` (in ticks); none when it ends where it
    // starts.
    bool PutWaiting(int64_t end) {
        waiting_ = false;
        if (end == waitingStart_) return true;
        return PutFrame(waitingPixels_.data(), waitingWidth_, waitingWidth_, waitingHeight_,
                        waitingPalette_.data(), ticks_.Hundredths(end - waitingStart_));
    }

    // One frame over the one shown: the rectangle around the pixels whose
    // colour changed, the others inside it free to be transparent.
    bool PutFrame(const uint8_t* pixels, int pitch, int w, int h, const Colour* palette,
                  int delay) {
        // A value keeps its colour where both palettes agree on it.
        std::array<bool, 256> keeps;
        for (int i = 0; i < 256; ++i) keeps[i] = SameColor(palette[i], shownPalette_[i]);
        std::array<bool, 256> changedUses{};
        int left = w, top = h, right = -1, bottom = -1;
        for (int y = 0; y < h; ++y) {
            const uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
            const uint8_t* shown = &shown_[static_cast<size_t>(y) * screenWidth_];
            for (int x = 0; x < w; ++x) {
                if (row[x] == shown[x] && keeps[row[x]] && !first_) continue;
                changedUses[row[x]] = true;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
        }
        if (right < 0) {
            // Nothing changed: one transparent pixel keeps the frame's time.
            left = top = right = bottom = 0;
        }
        // The transparent index is one no changed pixel needs: the last
        // one while it stays free, else the first free one. A frame whose
        // changes need all 256 values has none. The first has nothing under it.
        if (first_) {
            transparent_ = kNoTransparency;
        } else if (transparent_ == kNoTransparency || changedUses[transparent_]) {
            const auto free = std::find(changedUses.begin(), changedUses.end(), false);
            transparent_ = free == changedUses.end() ? kNoTransparency
                                                     : static_cast<int>(free - changedUses.begin());
        }
        const int rw = right - left + 1, rh = bottom - top + 1;
        ownValues_.resize(static_cast<size_t>(rw) * rh);
        written_.resize(ownValues_.size());
        for (int y = 0; y < rh; ++y) {
            const uint8_t* row = pixels + static_cast<ptrdiff_t>(top + y) * pitch + left;
            const uint8_t* shown = &shown_[static_cast<size_t>(top + y) * screenWidth_ + left];
            uint8_t* own = &ownValues_[static_cast<size_t>(y) * rw];
            uint8_t* written = &written_[static_cast<size_t>(y) * rw];
            for (int x = 0; x < rw; ++x) {
                own[x] = row[x];
                const bool kept = row[x] == shown[x] && keeps[row[x]];
                written[x] = kept && transparent_ != kNoTransparency
                                 ? static_cast<uint8_t>(transparent_)
                                 : row[x];
            }
        }

        // The frame's bytes start with its graphic control: do not dispose,
        // the delay, the transparent index.
        bytes_.assign({0x21, 0xF9, 4});
        bytes_.push_back(transparent_ != kNoTransparency ? (1 << 2) | 1 : 1 << 2);
        Put16(delay);
        bytes_.push_back(transparent_ != kNoTransparency ? static_cast<uint8_t>(transparent_) : 0);
        bytes_.push_back(0);
        // The image's rectangle, with its own colour table where the
        // palette is not the global one.
        const bool local = !SameColors(palette, global_.data());
        bytes_.push_back(0x2C);
        Put16(left);
        Put16(top);
        Put16(rw);
        Put16(rh);
        bytes_.push_back(local ? 0x87 : 0);
        if (local) PutColors(palette);
        bytes_.push_back(8);  // the LZW minimum code size
        codes_.clear();
        lzw_.Encode(ownValues_.data(), written_.data(), ownValues_.size(), &codes_);
        for (size_t at = 0; at < codes_.size(); at += 255) {
            const size_t n = std::min<size_t>(255, codes_.size() - at);
            bytes_.push_back(static_cast<uint8_t>(n));
            bytes_.insert(bytes_.end(), codes_.begin() + at, codes_.begin() + at + n);
        }
        bytes_.push_back(0);

        // What the viewer shows now.
        for (int y = 0; y < h; ++y) {
            std::memcpy(&shown_[static_cast<size_t>(y) * screenWidth_],
                        pixels + static_cast<ptrdiff_t>(y) * pitch, w);
        }
        std::copy(palette, palette + 256, shownPalette_.begin());
        first_ = false;
        return file_.Write(bytes_.data(), bytes_.size());
    }

    static bool SameColor(const Colour& a, const Colour& b) {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    }
    static bool SameColors(const Colour* a, const Colour* b) {
        for (int i = 0; i < 256; ++i) {
            if (!SameColor(a[i], b[i])) return false;
        }
        return true;
    }

    void PutText(std::string_view text) {
        for (char c : text) bytes_.push_back(static_cast<uint8_t>(c));
    }
    void Put16(int value) {
        bytes_.push_back(static_cast<uint8_t>(value));
        bytes_.push_back(static_cast<uint8_t>(value >> 8));
    }
    void PutColors(const Colour* palette) {
        for (int i = 0; i < 256; ++i) {
            bytes_.insert(bytes_.end(), {palette[i].red, palette[i].green, palette[i].blue});
        }
    }

    // A recording that cannot be finished says so; what was written of it
    // is removed, unless it went in place to a FIFO or a device.
    bool Abandon(std::string* error) {
        return Fail(error, file_.Path(), file_.Abandon(file_.Reason()));
    }

    RecordingFile file_;
    RecordingPace pace_;
    GifTicks ticks_;
    GifLzw lzw_;
    // The frame given last, not yet written: its pixels (rows its width
    // apart), palette and start.
    bool waiting_ = false;
    std::vector<uint8_t> waitingPixels_;
    int waitingWidth_ = 0, waitingHeight_ = 0;
    std::array<Colour, 256> waitingPalette_{};
    int64_t waitingStart_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;
    std::array<Colour, 256> global_{};
    // The picture a viewer shows after the frames written so far.
    std::vector<uint8_t> shown_;
    std::array<Colour, 256> shownPalette_{};
    int transparent_ = kNoTransparency;
    std::vector<uint8_t> ownValues_, written_, codes_, bytes_;
    bool started_ = false;
    bool first_ = true;
    bool finished_ = false;
};

}  // namespace

extern const RecorderEntry kGifRecorder = {
    "gif",
    "a path ending in .gif (one animated GIF)",
    "PATH.gif",
    "for one animated GIF (above 50 a second, the frames on its 2-hundredth ticks)",
    [](const std::string& path) { return HasSuffix(path, ".gif"); },
    [](const std::string& path, std::string* why) {
        // A %d in it would suggest one file per frame, which a GIF
        // recording never writes.
        if (!HoldsConversion(path)) return true;
        if (why) *why = "a .gif path names one animated file and cannot hold a %d conversion";
        return false;
    },
    [](const std::string& path, int fps) -> std::unique_ptr<Recorder> {
        return std::make_unique<GifRecorder>(OneFileName(path), fps);
    },
};

}  // namespace host
