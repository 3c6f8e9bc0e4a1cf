/*
 * Encodes RGBA images into a video file at a constant frame rate. Open picks the encoder and
 * container, writes the header and allocates one reusable frame; AddFrame converts each image into
 * that frame, sends it and moves the finished packets to the file. Finish drains the encoder and
 * writes the trailer, which Reset alone does not do. The calls must come in that order, and after
 * Finish a new Open is needed.
 */
#include "engine/video/VideoEncoder.h"

#include "engine/video/FfmpegApi.h"
#include "engine/video/FfmpegUtil.h"

namespace engine {

struct VideoEncoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* sws = nullptr;
    // Doubles as the "is open" flag that AddFrame and Finish check.
    bool headerWritten = false;

    ~Impl() { Reset(); }
    void Reset() {
        if (!FfmpegLoaded()) return; // nothing was made
        Ff().sws_freeContext(sws);
        sws = nullptr;
        Ff().av_frame_free(&frame);
        Ff().av_packet_free(&packet);
        Ff().avcodec_free_context(&codec);
        if (format) {
            // The file handle hangs off the format context, so it is closed before the context is
            // freed. Formats flagged AVFMT_NOFILE do not use one.
            if (!(format->oformat->flags & AVFMT_NOFILE)) Ff().avio_closep(&format->pb);
            Ff().avformat_free_context(format);
            format = nullptr;
        }
        stream = nullptr;
        headerWritten = false;
    }
    // Moves every finished packet from the encoder into the file.
    int Drain() {
        // One picture can yield no packet or several, since B-frames make the encoder wait for
        // later pictures. Wanting more input and having reached the end both count as success.
        for (;;) {
            int rc = Ff().avcodec_receive_packet(codec, packet);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return 0;
            if (rc < 0) return rc;
            // Each picture lasts one frame; the container's length counts the last one in full.
            if (packet->duration <= 0) packet->duration = 1;
            // The encoder counts in frames, but the container may choose a finer time base when
            // the header is written. At 30 fps and a stream base of 1/90000, pts 1 becomes 3000.
            Ff().av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            rc = Ff().av_interleaved_write_frame(format, packet);
            if (rc < 0) return rc;
        }
    }
};

VideoEncoder::VideoEncoder() : impl_(std::make_unique<Impl>()) {}
VideoEncoder::~VideoEncoder() = default;

bool VideoEncoder::Open(const std::string& path, const VideoEncoderOptions& o, std::string* error) {
    if (!Ffmpeg()) {
        if (error) *error = "the video libraries cannot be loaded";
        return false;
    }
    Impl& m = *impl_;
    m.Reset();
    frames_ = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        m.Reset();
        return false;
    };
    // YUV 4:2:0 stores colour at half the width and height, hence the even sizes.
    if (o.width <= 0 || o.height <= 0 || o.width % 2 || o.height % 2 || o.fps <= 0)
        return fail("the size must be even and positive, the frame rate positive");
    const AVCodec* enc = nullptr;
    // An encoder asked for by name has no fallback: if it is absent, Open fails.
    if (!o.codec.empty()) enc = Ff().avcodec_find_encoder_by_name(o.codec.c_str());
    else if (!(enc = Ff().avcodec_find_encoder_by_name("libx264"))) enc = Ff().avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!enc) return fail("no encoder " + (o.codec.empty() ? std::string("for H.264 or MPEG-4") : o.codec));
    codecName_ = enc->name;

    int rc = Ff().avformat_alloc_output_context2(&m.format, nullptr, nullptr, path.c_str());
    if (rc < 0 || !m.format) return fail("unknown container for '" + path + "'");
    m.stream = Ff().avformat_new_stream(m.format, nullptr);
    m.codec = Ff().avcodec_alloc_context3(enc);
    if (!m.stream || !m.codec) return fail("out of memory");
    m.codec->width = o.width;
    m.codec->height = o.height;
    m.codec->time_base = AVRational{1, o.fps};
    m.codec->framerate = AVRational{o.fps, 1};
    m.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // A keyframe at least every two seconds, 60 frames at 30 fps, bounds how far a player must
    // decode after a seek.
    m.codec->gop_size = o.fps * 2;
    m.codec->max_b_frames = 2;
    if (enc->id == AV_CODEC_ID_H264) {
        Ff().av_opt_set(m.codec->priv_data, "preset", "medium", 0);
        Ff().av_opt_set(m.codec->priv_data, "tune", "animation", 0);
        Ff().av_opt_set_int(m.codec->priv_data, "crf", o.quality, 0);
    } else {
        // An eighth of a bit per pixel: 1280 x 720 at 30 fps gives 3,456,000 bits a second. The
        // cast comes first so the product is computed in 64 bits.
        m.codec->bit_rate = static_cast<int64_t>(o.width) * o.height * o.fps / 8;
    }
    // Such containers keep the codec's headers once in the file header instead of in the stream.
    // The flag must be set before the encoder opens, which is when those headers are made.
    if (m.format->oformat->flags & AVFMT_GLOBALHEADER) m.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    rc = Ff().avcodec_open2(m.codec, enc, nullptr);
    if (rc < 0) return fail("cannot open encoder " + codecName_ + ": " + AvErrorText(rc));
    // Copied only after opening, so the stream description includes what the encoder filled in.
    rc = Ff().avcodec_parameters_from_context(m.stream->codecpar, m.codec);
    if (rc < 0) return fail("cannot describe the stream: " + AvErrorText(rc));
    m.stream->time_base = m.codec->time_base;
    if (!(m.format->oformat->flags & AVFMT_NOFILE)) {
        rc = Ff().avio_open(&m.format->pb, path.c_str(), AVIO_FLAG_WRITE);
        if (rc < 0) return fail("cannot write '" + path + "': " + AvErrorText(rc));
    }
    rc = Ff().avformat_write_header(m.format, nullptr);
    if (rc < 0) return fail("cannot write the header: " + AvErrorText(rc));
    m.headerWritten = true;
    m.frame = Ff().av_frame_alloc();
    m.packet = Ff().av_packet_alloc();
    m.frame->format = m.codec->pix_fmt;
    m.frame->width = o.width;
    m.frame->height = o.height;
    // Format, width and height have to be set by now, as they determine the buffer's size.
    if (Ff().av_frame_get_buffer(m.frame, 0) < 0) return fail("out of memory");
    return true;
}

bool VideoEncoder::AddFrame(const Image& image, std::string* error) {
    Impl& m = *impl_;
    if (!m.headerWritten) {
        if (error) *error = "the encoder is not open";
        return false;
    }
    if (image.Empty()) {
        if (error) *error = "empty frame";
        return false;
    }
    m.sws = Ff().sws_getCachedContext(m.sws, image.width, image.height, AV_PIX_FMT_RGBA, m.codec->width, m.codec->height,
                                 AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    // The encoder may still hold a reference to the last picture's buffers; this gives the frame
    // fresh ones in that case, so a queued picture is not overwritten.
    if (!m.sws || Ff().av_frame_make_writable(m.frame) < 0) {
        if (error) *error = "cannot convert the frame";
        return false;
    }
    const uint8_t* src[4] = {image.pixels.data(), nullptr, nullptr, nullptr};
    int stride[4] = {image.width * 4, 0, 0, 0};
    Ff().sws_scale(m.sws, src, stride, 0, image.height, m.frame->data, m.frame->linesize);
    // Time is the frame's index in units of 1/fps: index 45 at 30 fps shows at 1.5 s.
    m.frame->pts = frames_;
    int rc = Ff().avcodec_send_frame(m.codec, m.frame);
    if (rc >= 0) rc = m.Drain();
    if (rc < 0) {
        if (error) *error = "encoding failed: " + AvErrorText(rc);
        return false;
    }
    ++frames_;
    return true;
}

bool VideoEncoder::Finish(std::string* error) {
    Impl& m = *impl_;
    if (!m.headerWritten) {
        if (error) *error = "the encoder is not open";
        return false;
    }
    // A null frame tells the encoder that no more pictures come, so Drain gets the ones it was
    // holding back.
    int rc = Ff().avcodec_send_frame(m.codec, nullptr);
    if (rc >= 0) rc = m.Drain();
    if (rc >= 0) rc = Ff().av_write_trailer(m.format);
    // Runs on failure too, so the file is closed either way. The frame count and codec name stay
    // readable until the next Open.
    m.Reset();
    if (rc < 0) {
        if (error) *error = "cannot finish the file: " + AvErrorText(rc);
        return false;
    }
    return true;
}

} // namespace engine
