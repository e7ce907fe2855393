#include "video_recorder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>

#include "ffmpeg_libs.h"
#include "recording_file.h"
#include "recording_pace.h"
#include "host/record_path.h"

namespace host {
namespace {

// FFmpeg's functions, once LoadFfmpeg has found them.
const FfmpegLibs& Ff() {
    return *LoadFfmpeg(nullptr);
}

// What libavformat's buffer holds before it hands the bytes on.
constexpr int kIoBufferSize = 64 * 1024;
constexpr int kThreads = 4;

// The rate of a video for a run at `fps`: the recording's, held to what
// the container's timestamps can tell apart.
int VideoFps(const VideoFormat& format, int fps) {
    const int rate = RecordingFps(fps);
    return format.maxFps > 0 && rate > format.maxFps ? format.maxFps : rate;
}

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    Ff().av_strerror(code, text, sizeof text);
    return text;
}

// The encoders and muxers talk on stderr at their own levels (x264 prints
// its settings and statistics); the host says itself what went wrong.
void QuietenFfmpeg() {
    static std::once_flag once;
    std::call_once(once, [] { Ff().av_log_set_level(AV_LOG_QUIET); });
}

void Fill(AVDictionary** dict, std::span<const VideoOption> options) {
    for (const VideoOption& o : options) Ff().av_dict_set(dict, o.key, o.value, 0);
}

// The palette in BT.601's limited-range YUV (what SD video and its players
// assume), per entry; chroma is averaged over each 2 x 2 block.
struct YuvPalette {
    std::array<uint8_t, 256> y;
    std::array<int, 256> u, v;
    explicit YuvPalette(const Colour* palette) {
        for (int i = 0; i < 256; ++i) {
            const int r = palette[i].red, g = palette[i].green, b = palette[i].blue;
            y[i] = static_cast<uint8_t>(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
            u[i] = ((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128;
            v[i] = ((112 * r - 94 * g - 18 * b + 128) >> 8) + 128;
        }
    }
};

class VideoRecorder final : public Recorder {
public:
    VideoRecorder(const VideoFormat& format, const std::string& path, int fps)
        : format_(format), file_(path), pace_(VideoFps(format, fps)), fps_(pace_.Fps()) {}
    ~VideoRecorder() override {
        std::string ignored;
        Finish(&ignored);
        Release();
    }

    bool Write(const uint8_t* pixels, int pitch, int width, int height, const Colour* palette,
               int64_t ns, std::string* error) override {
        if (Failed() || finished_) return false;
        const int64_t slot = pace_.SlotOf(ns);
        if (slot < 0) return true;
        if (!codec_ && !Start(width, height, error)) return false;
        int code = Ff().av_frame_make_writable(frame_);
        if (code < 0) return Abandon(error, ErrorText(code));
        Convert(pixels, pitch, width, height, palette);
        // A frame shows until the next one's time; the last one for its slot.
        frame_->pts = slot;
        code = Ff().avcodec_send_frame(codec_, frame_);
        if (code < 0) return Abandon(error, EncoderFailed(code));
        return Drain(error);
    }

    bool Finish(std::string* error) override {
        if (finished_) return !Failed();
        finished_ = true;
        if (Failed() || !codec_) return !Failed();
        // The frames the encoder still holds, then the container's index.
        const int code = Ff().avcodec_send_frame(codec_, nullptr);
        if (code < 0) return Abandon(error, EncoderFailed(code));
        if (!Drain(error)) return false;
        const int written = Ff().av_write_trailer(muxer_);
        if (written < 0) return Abandon(error, WriteFailed(written));
        Ff().avio_flush(io_);
        if (io_->error < 0) return Abandon(error, WriteFailed(io_->error));
        Release();
        if (!file_.Close()) return Abandon(error, file_.Reason());
        return true;
    }

    std::string SavedAs() const override { return file_.SavedAs(); }

private:
    bool Start(int width, int height, std::string* error) {
        std::string missing;
        if (!LoadFfmpeg(&missing)) return Fail(error, file_.Path(), missing);
        loaded_ = true;
        QuietenFfmpeg();
        std::string reason;
        if (!file_.Open(&reason)) return Fail(error, file_.Path(), reason);
        // 4:2:0 needs even sides; a mode with odd ones gets a black edge.
        width_ = (width + 1) & ~1;
        height_ = (height + 1) & ~1;

        const AVCodec* encoder = Ff().avcodec_find_encoder_by_name(format_.encoder);
        if (!encoder) return Abandon(error, std::string("no ") + format_.encoder + " encoder");
        codec_ = Ff().avcodec_alloc_context3(encoder);
        frame_ = Ff().av_frame_alloc();
        packet_ = Ff().av_packet_alloc();
        if (!codec_ || !frame_ || !packet_) return Abandon(error, ErrorText(AVERROR(ENOMEM)));
        codec_->width = width_;
        codec_->height = height_;
        codec_->pix_fmt = AV_PIX_FMT_YUV420P;
        codec_->time_base = {1, fps_};
        codec_->framerate = {fps_, 1};
        codec_->color_range = AVCOL_RANGE_MPEG;
        codec_->colorspace = AVCOL_SPC_SMPTE170M;
        codec_->color_primaries = AVCOL_PRI_SMPTE170M;
        codec_->color_trc = AVCOL_TRC_SMPTE170M;
        // A few threads keep either encoder well ahead of 60 frames a
        // second; one for each of many cores would only take memory.
        codec_->thread_count = kThreads;

        int code = Ff().avformat_alloc_output_context2(&muxer_, nullptr, format_.muxer, nullptr);
        if (code < 0) return Abandon(error, ErrorText(code));
        if (muxer_->oformat->flags & AVFMT_GLOBALHEADER)
            codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

        AVDictionary* options = nullptr;
        Fill(&options, format_.encoderOptions);
        code = Ff().avcodec_open2(codec_, encoder, &options);
        Ff().av_dict_free(&options);
        if (code < 0) return Abandon(error, EncoderFailed(code));

        frame_->format = codec_->pix_fmt;
        frame_->width = width_;
        frame_->height = height_;
        code = Ff().av_frame_get_buffer(frame_, 0);
        if (code < 0) return Abandon(error, ErrorText(code));

        stream_ = Ff().avformat_new_stream(muxer_, nullptr);
        if (!stream_) return Abandon(error, ErrorText(AVERROR(ENOMEM)));
        stream_->time_base = codec_->time_base;
        stream_->avg_frame_rate = codec_->framerate;
        code = Ff().avcodec_parameters_from_context(stream_->codecpar, codec_);
        if (code < 0) return Abandon(error, ErrorText(code));

        // The muxer writes through the recording's file, which keeps it
        // under a temporary name until it is complete.
        auto* buffer = static_cast<unsigned char*>(Ff().av_malloc(kIoBufferSize));
        if (!buffer) return Abandon(error, ErrorText(AVERROR(ENOMEM)));
        io_ = Ff().avio_alloc_context(buffer, kIoBufferSize, 1, &file_, nullptr, &WritePacket,
                                      file_.Seekable() ? &SeekPacket : nullptr);
        if (!io_) {
            Ff().av_free(buffer);
            return Abandon(error, ErrorText(AVERROR(ENOMEM)));
        }
        muxer_->pb = io_;
        muxer_->flags |= AVFMT_FLAG_CUSTOM_IO;

        AVDictionary* muxing = nullptr;
        if (!file_.Seekable()) Fill(&muxing, format_.streamingOptions);
        code = Ff().avformat_write_header(muxer_, &muxing);
        Ff().av_dict_free(&muxing);
        if (code < 0) return Abandon(error, WriteFailed(code));
        return true;
    }

    static int WritePacket(void* opaque, uint8_t* data, int size) {
        return static_cast<RecordingFile*>(opaque)->Write(data, static_cast<size_t>(size))
                   ? size
                   : AVERROR(EIO);
    }
    static int64_t SeekPacket(void* opaque, int64_t offset, int whence) {
        if (whence & AVSEEK_SIZE) return AVERROR(ENOSYS);
        const int64_t at =
            static_cast<RecordingFile*>(opaque)->Seek(offset, whence & ~AVSEEK_FORCE);
        return at < 0 ? AVERROR(EIO) : at;
    }

    // The frame in YUV 4:2:0, cut or padded with black to the video's size.
    void Convert(const uint8_t* pixels, int pitch, int width, int height, const Colour* palette) {
        const YuvPalette yuv(palette);
        const int w = std::min(width, width_), h = std::min(height, height_);
        for (int y = 0; y < height_; ++y) {
            uint8_t* out = frame_->data[0] + static_cast<ptrdiff_t>(y) * frame_->linesize[0];
            if (y >= h) {
                std::fill(out, out + width_, 16);
                continue;
            }
            const uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
            for (int x = 0; x < w; ++x) out[x] = yuv.y[row[x]];
            std::fill(out + w, out + width_, 16);
        }
        for (int cy = 0; cy < height_ / 2; ++cy) {
            uint8_t* u = frame_->data[1] + static_cast<ptrdiff_t>(cy) * frame_->linesize[1];
            uint8_t* v = frame_->data[2] + static_cast<ptrdiff_t>(cy) * frame_->linesize[2];
            for (int cx = 0; cx < width_ / 2; ++cx) {
                int su = 0, sv = 0;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        const int x = cx * 2 + dx, y = cy * 2 + dy;
                        if (x < w && y < h) {
                            const uint8_t p = pixels[static_cast<ptrdiff_t>(y) * pitch + x];
                            su += yuv.u[p];
                            sv += yuv.v[p];
                        } else {
                            su += 128;
                            sv += 128;
                        }
                    }
                }
                u[cx] = static_cast<uint8_t>((su + 2) >> 2);
                v[cx] = static_cast<uint8_t>((sv + 2) >> 2);
            }
        }
    }

    // Hands every packet the encoder has ready to the muxer.
    bool Drain(std::string* error) {
        for (;;) {
            int code = Ff().avcodec_receive_packet(codec_, packet_);
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
            if (code < 0) return Abandon(error, EncoderFailed(code));
            Ff().av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
            packet_->stream_index = stream_->index;
            code = Ff().av_interleaved_write_frame(muxer_, packet_);
            if (code < 0) return Abandon(error, WriteFailed(code));
        }
    }

    std::string EncoderFailed(int code) const {
        return std::string("the ") + format_.codec + " encoder (" + format_.encoder +
               ") failed: " + ErrorText(code);
    }
    // A failed write says why the file refused it, where it did.
    std::string WriteFailed(int code) const {
        return file_.Reason().empty() ? ErrorText(code) : file_.Reason();
    }

    // A recording that cannot be finished says so; what was written of it
    // is removed, unless it went in place to a FIFO or a device.
    bool Abandon(std::string* error, const std::string& reason) {
        Release();
        return Fail(error, file_.Path(), file_.Abandon(reason));
    }

    void Release() {
        if (!loaded_) return;  // nothing was made
        if (io_) {
            Ff().av_freep(&io_->buffer);
            Ff().avio_context_free(&io_);
        }
        if (muxer_) {
            muxer_->pb = nullptr;
            Ff().avformat_free_context(muxer_);
            muxer_ = nullptr;
            stream_ = nullptr;
        }
        Ff().av_packet_free(&packet_);
        Ff().av_frame_free(&frame_);
        Ff().avcodec_free_context(&codec_);
    }

    const VideoFormat& format_;
    RecordingFile file_;
    RecordingPace pace_;
    int fps_;
    int width_ = 0, height_ = 0;
    AVCodecContext* codec_ = nullptr;
    AVFormatContext* muxer_ = nullptr;
    AVStream* stream_ = nullptr;
    AVIOContext* io_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    bool loaded_ = false;  // FFmpeg's libraries were opened
    bool finished_ = false;
};

}  // namespace

bool CheckVideoPath(const VideoFormat& format, const std::string& path, std::string* why) {
    auto say = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    // A %d in it would suggest one file per frame.
    if (HoldsConversion(path)) {
        return say(std::string("a ") + format.suffix +
                   " path names one video and cannot hold a %d conversion");
    }
    std::string missing;
    if (!LoadFfmpeg(&missing)) return say(missing);
    if (!Ff().av_guess_format(format.muxer, nullptr, nullptr)) {
        return say(std::string("this build's FFmpeg cannot write ") + format.muxer + " files");
    }
    if (!Ff().avcodec_find_encoder_by_name(format.encoder)) {
        return say(std::string("this build's FFmpeg has no ") + format.codec + " encoder (" +
                   format.encoder + ")");
    }
    return true;
}

std::unique_ptr<Recorder> MakeVideoRecorder(const VideoFormat& format, const std::string& path,
                                            int fps) {
    return std::make_unique<VideoRecorder>(format, OneFileName(path), fps);
}

}  // namespace host
