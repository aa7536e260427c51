/*
 * Turns bottom-up RGB pictures into a compressed video file with FFmpeg. Open builds the
 * container, codec, frame and packet and writes the header, AddFrame converts and encodes one
 * picture at a time, and Finish flushes the encoder, writes the trailer and renames the file. A
 * non-null m_Streams means that a recording is under way. A failing FFmpeg call goes through Fail,
 * which destroys that state, so the caller has to start again with Open.
 */
#include "platform/VideoEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cstdio>

namespace platform {

// Owns the FFmpeg objects of one recording. Members start null and the destructor copes with a
// half-built set, so Open can give up at any step.
struct VideoEncoder::Streams {
  ~Streams() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    // Freeing the format context does not close its file, so that comes first. After Finish has
    // closed it, pb is null and this is skipped.
    if (format != nullptr && format->pb != nullptr) avio_closep(&format->pb);
    avformat_free_context(format);
  }

  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  // Belongs to format and is freed with it.
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
};

namespace {

std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// H.264 where the container takes it (libx264 in Debian), else the container's own default.
const AVCodec* FindVideoEncoder(const AVOutputFormat* container) {
  // Only 1 is a firm yes; 0 means no and a negative result means the container cannot tell.
  if (avformat_query_codec(container, AV_CODEC_ID_H264, FF_COMPLIANCE_NORMAL) == 1) {
    if (const AVCodec* h264 = avcodec_find_encoder(AV_CODEC_ID_H264)) return h264;
  }
  return avcodec_find_encoder(container->video_codec);
}

// Hands every packet the encoder has ready to the container; false on an error.
int DrainPackets(AVCodecContext* codec, AVPacket* packet, AVFormatContext* format,
                 AVStream* stream) {
  for (;;) {
    int result = avcodec_receive_packet(codec, packet);
    // The encoder wants another frame (EAGAIN) or has been flushed to its end (EOF). Both end the
    // loop normally, which lets AddFrame and Finish share it.
    if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return 0;
    if (result < 0) return result;
    if (packet->duration == 0) packet->duration = 1;  // one frame, so the last one has its time
    // The codec counts in frames, but the container may have chosen a finer unit when its header
    // was written. From 1/30 to 1/15360 of a second, timestamp 1 becomes 512.
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    // This takes over the packet's data and leaves the packet blank for the next round.
    result = av_interleaved_write_frame(format, packet);
    if (result < 0) return result;
  }
}

}  // namespace

VideoEncoder::VideoEncoder() = default;

VideoEncoder::~VideoEncoder() {
  Abandon();
}

bool VideoEncoder::IsOpen() const {
  return m_Streams != nullptr;
}

// A code of 0 means FFmpeg has no reason to add. Abandon destroys m_Streams, so callers must
// return at once and not touch their reference to it.
bool VideoEncoder::Fail(const std::string& what, int code) {
  m_Error = what;
  if (code < 0) m_Error += ": " + ErrorText(code);
  Abandon();
  return false;
}

bool VideoEncoder::Open(const std::string& path, int width, int height, int framesPerSecond) {
  Abandon();
  m_Path = path;
  m_PartialPath = path + ".part";
  m_FrameCount = 0;
  m_Error.clear();
  av_log_set_level(AV_LOG_ERROR);  // the encoder's statistics are not the program's business
  // Guessed from the final name, because the ".part" ending would say nothing about the container.
  const AVOutputFormat* container = av_guess_format(nullptr, path.c_str(), nullptr);
  if (container == nullptr) {
    return Fail("Cannot record video to " + path +
                    ": the name does not end in a known video "
                    "file type such as .mp4",
                0);
  }
  // The encoders take even sizes only.
  width &= ~1;
  height &= ~1;
  // Rounding down turns 641 into 640 but 1 into 0, which is refused here.
  if (width <= 0 || height <= 0 || framesPerSecond <= 0) {
    return Fail("Cannot record video to " + path + ": the picture is too small", 0);
  }
  m_Streams = std::make_unique<Streams>();
  Streams& s = *m_Streams;
  int result = avformat_alloc_output_context2(&s.format, container, nullptr, path.c_str());
  if (result < 0) return Fail("Cannot record video to " + path, result);
  const AVCodec* encoder = FindVideoEncoder(container);
  if (encoder == nullptr) return Fail("Cannot record video to " + path + ": no encoder", 0);
  s.stream = avformat_new_stream(s.format, nullptr);
  s.codec = avcodec_alloc_context3(encoder);
  s.frame = av_frame_alloc();
  s.packet = av_packet_alloc();
  if (s.stream == nullptr || s.codec == nullptr || s.frame == nullptr || s.packet == nullptr) {
    return Fail("Cannot record video to " + path, AVERROR(ENOMEM));
  }
  s.codec->width = width;
  s.codec->height = height;
  // One tick is one frame, so a frame's number serves as its timestamp.
  s.codec->time_base = AVRational{1, framesPerSecond};
  s.codec->framerate = AVRational{framesPerSecond, 1};
  s.codec->pix_fmt = AV_PIX_FMT_YUV420P;
  // At most one second passes between key frames, which bounds how far a player must decode when
  // seeking.
  s.codec->gop_size = framesPerSecond;
  s.codec->bit_rate = 4000000;  // the codecs without a quality setting
  // Fast enough to keep up with the frame loop, at a quality that keeps text readable.
  av_opt_set(s.codec->priv_data, "preset", "veryfast", 0);
  av_opt_set(s.codec->priv_data, "crf", "20", 0);
  // Such containers keep the codec's setup data in their own header. The flag must be set before
  // the codec opens, and the parameters copied only afterwards, when that data exists.
  if (s.format->oformat->flags & AVFMT_GLOBALHEADER) {
    s.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  }
  result = avcodec_open2(s.codec, encoder, nullptr);
  if (result < 0) return Fail("Cannot start the video encoder for " + path, result);
  result = avcodec_parameters_from_context(s.stream->codecpar, s.codec);
  if (result < 0) return Fail("Cannot record video to " + path, result);
  s.stream->time_base = s.codec->time_base;
  s.stream->avg_frame_rate = s.codec->framerate;
  s.frame->format = s.codec->pix_fmt;
  s.frame->width = width;
  s.frame->height = height;
  // The buffer is sized from the format, width and height set just above.
  result = av_frame_get_buffer(s.frame, 0);
  if (result < 0) return Fail("Cannot record video to " + path, result);

  result = avio_open(&s.format->pb, m_PartialPath.c_str(), AVIO_FLAG_WRITE);
  if (result < 0) {
    m_PartialPath.clear();  // nothing was made, so nothing to delete
    return Fail("Cannot write the video file " + path, result);
  }
  result = avformat_write_header(s.format, nullptr);
  if (result < 0) return Fail("Cannot write the video file " + path, result);
  return true;
}

bool VideoEncoder::AddFrame(const unsigned char* rgb, int width, int height) {
  if (!m_Streams) return false;
  if (width <= 0 || height <= 0) return true;  // a minimised window: nothing to show
  // The original size is kept for addressing the pixels: a 641 x 481 picture cropped to 640 x 480
  // still has rows of 1923 bytes.
  const int rowWidth = width, rowCount = height;
  Streams& s = *m_Streams;
  // A picture one pixel wider or taller than the recording loses that column or row; any
  // other size is scaled.
  if ((width & ~1) == s.codec->width && (height & ~1) == s.codec->height) {
    width = s.codec->width;
    height = s.codec->height;
  }
  // Reuses the scaler while the sizes stay the same; otherwise it frees the old one, so the result
  // must replace s.scaler.
  s.scaler = sws_getCachedContext(s.scaler, width, height, AV_PIX_FMT_RGB24, s.codec->width,
                                  s.codec->height, s.codec->pix_fmt, SWS_BILINEAR, nullptr, nullptr,
                                  nullptr);
  if (s.scaler == nullptr) return Fail("Cannot convert the frame for " + m_Path, 0);
  // The encoder may still refer to the previous picture's buffer; writing into it would alter a
  // frame not yet coded.
  int result = av_frame_make_writable(s.frame);
  if (result < 0) return Fail("Cannot record video to " + m_Path, result);
  // The rows come bottom first: start at the top one and step backwards.
  const int stride = rowWidth * 3;
  // For 640 x 480 this starts 479 * 1920 = 919680 bytes in and moves by -1920 a row.
  const uint8_t* source[1] = {rgb + static_cast<std::ptrdiff_t>(rowCount - 1) * stride};
  const int sourceStride[1] = {-stride};
  sws_scale(s.scaler, source, sourceStride, 0, height, s.frame->data, s.frame->linesize);
  // The count rises only after success, so skipped pictures leave no gap in the timestamps.
  s.frame->pts = m_FrameCount;
  result = avcodec_send_frame(s.codec, s.frame);
  if (result >= 0) result = DrainPackets(s.codec, s.packet, s.format, s.stream);
  if (result < 0) return Fail("Cannot write the video file " + m_Path, result);
  ++m_FrameCount;
  return true;
}

bool VideoEncoder::Finish() {
  if (!m_Streams) return false;
  Streams& s = *m_Streams;
  // A null frame tells the encoder that no more will come, so it releases the frames it held back.
  int result = avcodec_send_frame(s.codec, nullptr);
  if (result >= 0) result = DrainPackets(s.codec, s.packet, s.format, s.stream);
  if (result >= 0) result = av_write_trailer(s.format);
  // Closed here and not in the destructor, so that an error in the last write is reported.
  if (result >= 0) result = avio_closep(&s.format->pb);
  if (result < 0) return Fail("Cannot write the video file " + m_Path, result);
  m_Streams.reset();
  if (std::rename(m_PartialPath.c_str(), m_Path.c_str()) != 0) {
    return Fail("Cannot give the video file its name " + m_Path, 0);
  }
  m_PartialPath.clear();
  return true;
}

void VideoEncoder::Abandon() {
  // The file is closed before it is deleted. With nothing open and no partial path this does
  // nothing, so it can be called repeatedly.
  m_Streams.reset();
  if (!m_PartialPath.empty()) std::remove(m_PartialPath.c_str());
  m_PartialPath.clear();
}

}  // namespace platform
