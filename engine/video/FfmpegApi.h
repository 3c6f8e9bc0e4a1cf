#pragma once
// The FFmpeg functions the video code calls, loaded from the libraries the first time a video is
// opened or written: linked into the program they would be loaded (over a hundred libraries with
// their codecs) before its window could open.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace engine {

#define TINYVALE_FFMPEG_FUNCTIONS(X)                                                                                \
    X(av_find_best_stream) X(av_frame_alloc) X(av_frame_free) X(av_frame_get_buffer) X(av_frame_make_writable)      \
    X(av_frame_move_ref) X(av_frame_unref) X(av_guess_frame_rate) X(av_interleaved_write_frame) X(av_log_set_level) \
    X(av_opt_set) X(av_opt_set_int) X(av_packet_alloc) X(av_packet_free) X(av_packet_rescale_ts) X(av_packet_unref) \
    X(av_read_frame) X(av_seek_frame) X(av_strerror) X(av_write_trailer) X(avcodec_alloc_context3)                 \
    X(avcodec_find_encoder) X(avcodec_find_encoder_by_name) X(avcodec_flush_buffers) X(avcodec_free_context)        \
    X(avcodec_open2) X(avcodec_parameters_from_context) X(avcodec_parameters_to_context) X(avcodec_receive_frame)   \
    X(avcodec_receive_packet) X(avcodec_send_frame) X(avcodec_send_packet) X(avformat_alloc_output_context2)        \
    X(avformat_close_input) X(avformat_find_stream_info) X(avformat_free_context) X(avformat_new_stream)            \
    X(avformat_open_input) X(avformat_write_header) X(avio_closep) X(avio_open) X(sws_freeContext)                  \
    X(sws_getCachedContext) X(sws_scale)

struct FfmpegApi {
#define TINYVALE_FFMPEG_POINTER(name) decltype(&::name) name = nullptr;
    TINYVALE_FFMPEG_FUNCTIONS(TINYVALE_FFMPEG_POINTER)
#undef TINYVALE_FFMPEG_POINTER
};

// The functions, loaded on the first call; null (the reason logged once) when the libraries or one
// of the functions cannot be found.
const FfmpegApi* Ffmpeg();
// Whether they were loaded, without loading them: nothing of FFmpeg's can exist before.
bool FfmpegLoaded();
// The loaded functions, for code that runs only once Ffmpeg() answered.
inline const FfmpegApi& Ff() { return *Ffmpeg(); }

} // namespace engine
