/*
 * Decodes one video track and converts its pictures to RGBA. Open finds the track and sets up the
 * decoder; DecodeNext then alternates between taking finished frames out and feeding packets in,
 * leaving its result in the pending frame. AcceptPending moves that frame to the shown slot, and
 * ConvertShown scales nothing but changes the pixel format. Seek discards what the decoder has
 * buffered, so decoding has to resume with DecodeNext before there is a pending frame again.
 */
#include "engine/video/VideoDecoder.h"

#include <cmath>

#include "engine/video/FfmpegApi.h"
#include "engine/video/FfmpegUtil.h"

namespace engine {

struct VideoDecoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* pending = nullptr;
    AVFrame* shown = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* sws = nullptr;
    int stream = -1;
    double timeBase = 0;
    int64_t startPts = 0;
    // Set once the file has run out and the decoder was told to drain; from then on "needs more
    // input" means the end.
    bool flushing = false;

    ~Impl() { Reset(); }
    void Reset() {
        if (!FfmpegLoaded()) return; // nothing was made
        // Takes the pointer by value, so it is cleared by hand here; the FFmpeg calls below take
        // its address and null it themselves. That lets Reset run twice, as Close followed by the
        // destructor does.
        Ff().sws_freeContext(sws);
        sws = nullptr;
        Ff().av_frame_free(&pending);
        Ff().av_frame_free(&shown);
        Ff().av_packet_free(&packet);
        Ff().avcodec_free_context(&codec);
        Ff().avformat_close_input(&format);
        stream = -1;
        flushing = false;
    }
};

VideoDecoder::VideoDecoder() : impl_(std::make_unique<Impl>()) {}
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::isOpen() const { return impl_->codec != nullptr; }

void VideoDecoder::Close() {
    impl_->Reset();
    info_ = {};
}

bool VideoDecoder::Open(const std::string& path, std::string* error) {
    Close();
    if (!Ffmpeg()) {
        if (error) *error = "the video libraries cannot be loaded";
        return false;
    }
    Impl& m = *impl_;
    // Closing on failure drops whatever was set up so far, so isOpen() is false after any failed
    // Open.
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        Close();
        return false;
    };
    int rc = Ff().avformat_open_input(&m.format, path.c_str(), nullptr, nullptr);
    if (rc < 0) return fail(AvErrorText(rc));
    rc = Ff().avformat_find_stream_info(m.format, nullptr);
    if (rc < 0) return fail("no stream information: " + AvErrorText(rc));
    const AVCodec* decoder = nullptr;
    m.stream = Ff().av_find_best_stream(m.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (m.stream < 0 || !decoder) return fail("no video track");
    AVStream* st = m.format->streams[m.stream];
    m.codec = Ff().avcodec_alloc_context3(decoder);
    if (!m.codec || Ff().avcodec_parameters_to_context(m.codec, st->codecpar) < 0) return fail("cannot set up the decoder");
    m.codec->thread_count = 2;
    rc = Ff().avcodec_open2(m.codec, decoder, nullptr);
    if (rc < 0) return fail("cannot open the decoder: " + AvErrorText(rc));
    if (m.codec->width <= 0 || m.codec->height <= 0) return fail("the video has no picture size");
    m.pending = Ff().av_frame_alloc();
    m.shown = Ff().av_frame_alloc();
    m.packet = Ff().av_packet_alloc();
    m.timeBase = av_q2d(st->time_base);
    // Some files start their clock above zero. This offset is subtracted from frame times and
    // added back when seeking.
    m.startPts = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;

    info_.width = m.codec->width;
    info_.height = m.codec->height;
    AVRational rate = Ff().av_guess_frame_rate(m.format, st, nullptr);
    info_.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
    // The track's length counts in its own time base, the container's in AV_TIME_BASE units. The
    // track's is preferred, the container's is the fallback.
    if (st->duration > 0) info_.duration = static_cast<double>(st->duration) * m.timeBase;
    else if (m.format->duration > 0) info_.duration = static_cast<double>(m.format->duration) / AV_TIME_BASE;
    // Without a stored count it is estimated: 10 s at 29.97 frames a second gives 299.7, rounded
    // to 300. An unknown duration or rate gives 0.
    info_.frameCount = st->nb_frames > 0 ? static_cast<long>(st->nb_frames)
                                         : static_cast<long>(std::lround(info_.duration * info_.frameRate));
    return true;
}

// Asks the decoder for a frame first and reads the file only when it wants more input, because one
// packet may yield no frame yet or release several.
VideoDecoder::Result VideoDecoder::DecodeNext(double* seconds, std::string* error) {
    Impl& m = *impl_;
    if (!m.codec) return Result::End;
    for (;;) {
        int rc = Ff().avcodec_receive_frame(m.codec, m.pending);
        if (rc == 0) {
            int64_t pts = m.pending->best_effort_timestamp;
            if (pts == AV_NOPTS_VALUE) pts = m.pending->pts;
            if (pts == AV_NOPTS_VALUE) pts = m.startPts;
            // With a time base of 1/90000, a start of 90000 and a pts of 93600, the frame is at
            // 3600 / 90000 = 0.04 s.
            if (seconds) *seconds = static_cast<double>(pts - m.startPts) * m.timeBase;
            return Result::Frame;
        }
        if (rc == AVERROR_EOF) return Result::End;
        if (rc != AVERROR(EAGAIN)) {
            if (error) *error = "decoding failed: " + AvErrorText(rc);
            return Result::Error;
        }
        if (m.flushing) return Result::End;
        // Feed the decoder the next packet of our track; at the end of the file, drain it.
        for (;;) {
            rc = Ff().av_read_frame(m.format, m.packet);
            if (rc < 0) {
                m.flushing = true;
                // A null packet starts draining: the decoder hands out the frames it still holds
                // back, then reports AVERROR_EOF.
                Ff().avcodec_send_packet(m.codec, nullptr);
                break;
            }
            if (m.packet->stream_index != m.stream) {
                Ff().av_packet_unref(m.packet);
                continue;
            }
            rc = Ff().avcodec_send_packet(m.codec, m.packet);
            Ff().av_packet_unref(m.packet);
            // A damaged packet is skipped; the decoder picks up at the next good one.
            if (rc < 0 && rc != AVERROR(EAGAIN) && rc != AVERROR_INVALIDDATA) {
                if (error) *error = "decoding failed: " + AvErrorText(rc);
                return Result::Error;
            }
            break;
        }
    }
}

void VideoDecoder::AcceptPending() {
    Impl& m = *impl_;
    if (!m.shown || !m.pending) return;
    // av_frame_move_ref overwrites its destination without releasing it, so the old picture must
    // be let go first or its buffers leak.
    Ff().av_frame_unref(m.shown);
    Ff().av_frame_move_ref(m.shown, m.pending);
}

bool VideoDecoder::ConvertShown(Image& out) {
    Impl& m = *impl_;
    if (!m.shown || !m.shown->data[0]) return false;
    int w = m.shown->width, h = m.shown->height;
    // Reuses the converter while size and format stay the same and builds a new one when they
    // change, as they may in mid-stream.
    m.sws = Ff().sws_getCachedContext(m.sws, w, h, static_cast<AVPixelFormat>(m.shown->format), w, h, AV_PIX_FMT_RGBA,
                                 SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m.sws) return false;
    if (out.width != w || out.height != h) out.Resize(w, h);
    uint8_t* dst[4] = {out.pixels.data(), nullptr, nullptr, nullptr};
    // Rows are packed without padding, four bytes a pixel: 1280 pixels make a stride of 5120.
    int stride[4] = {w * 4, 0, 0, 0};
    Ff().sws_scale(m.sws, m.shown->data, m.shown->linesize, 0, h, dst, stride);
    return true;
}

// Lands on a keyframe that may lie well before the wanted time, so the caller has to decode and
// pass over the frames between.
bool VideoDecoder::Seek(double seconds) {
    Impl& m = *impl_;
    if (!m.codec) return false;
    int64_t ts = m.startPts + static_cast<int64_t>(std::llround(seconds / m.timeBase));
    int rc = Ff().av_seek_frame(m.format, m.stream, ts, AVSEEK_FLAG_BACKWARD);
    // If no keyframe is found there, go back to the start of the track and accept any frame.
    if (rc < 0) rc = Ff().av_seek_frame(m.format, m.stream, m.startPts, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY);
    // Frames from before the jump would otherwise still come out of the decoder. Flushing also
    // ends draining, which makes decoding possible again after the end was reached.
    Ff().avcodec_flush_buffers(m.codec);
    m.flushing = false;
    Ff().av_frame_unref(m.pending);
    return rc >= 0;
}

} // namespace engine
