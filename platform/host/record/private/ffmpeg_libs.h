// FFmpeg's libraries, opened at the first video recording instead of being
// linked in: with what they pull in (every codec's library) they would
// take some 27 MB of memory in every run, recording or not.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include <string>

namespace host {

// What the video recorders call, each found in one of the three libraries:
// one a line, which the formatter would pack.
// clang-format off
#define EMBREL_FFMPEG_FUNCTIONS(X) \
    X(av_dict_free) \
    X(av_dict_set) \
    X(av_free) \
    X(av_freep) \
    X(av_frame_alloc) \
    X(av_frame_free) \
    X(av_frame_get_buffer) \
    X(av_frame_make_writable) \
    X(av_log_set_level) \
    X(av_malloc) \
    X(av_strerror) \
    X(avcodec_alloc_context3) \
    X(avcodec_find_encoder_by_name) \
    X(avcodec_free_context) \
    X(avcodec_open2) \
    X(avcodec_parameters_from_context) \
    X(avcodec_receive_packet) \
    X(avcodec_send_frame) \
    X(av_packet_alloc) \
    X(av_packet_free) \
    X(av_packet_rescale_ts) \
    X(av_guess_format) \
    X(av_interleaved_write_frame) \
    X(av_write_trailer) \
    X(avformat_alloc_output_context2) \
    X(avformat_free_context) \
    X(avformat_new_stream) \
    X(avformat_write_header) \
    X(avio_alloc_context) \
    X(avio_context_free) \
    X(avio_flush)
// clang-format on

struct FfmpegLibs {
// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument names a member
#define EMBREL_FFMPEG_POINTER(name) decltype(&::name) name = nullptr;
    EMBREL_FFMPEG_FUNCTIONS(EMBREL_FFMPEG_POINTER)
#undef EMBREL_FFMPEG_POINTER
};

// The libraries, opened at the first call (the versions this program was
// built with); null where they cannot be, with `why` saying what is missing.
const FfmpegLibs* LoadFfmpeg(std::string* why);

}  // namespace host
