/*
 * Decodes a file's best video stream from start to end and sums it up. Each decoded frame raises
 * the count and overwrites the size and sampled colours, so the last frame's values remain.
 */
#include "support/VideoFileProbe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <vector>

namespace {

// Converts the whole frame to packed RGB at its own size, so x and y must lie inside it. At width
// 64, pixel (32, 6) starts at byte (6 * 64 + 32) * 3 = 1248.
std::array<int, 3> PixelOf(const AVFrame* frame, int x, int y) {
  std::vector<uint8_t> rgb(3);
  SwsContext* scaler = sws_getContext(
      frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), frame->width,
      frame->height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
  std::vector<uint8_t> picture(static_cast<size_t>(frame->width) * frame->height * 3);
  uint8_t* destination[1] = {picture.data()};
  const int destinationStride[1] = {frame->width * 3};
  sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, destination, destinationStride);
  sws_freeContext(scaler);
  const uint8_t* p = &picture[(static_cast<size_t>(y) * frame->width + x) * 3];
  return {p[0], p[1], p[2]};
}

}  // namespace

VideoFileSummary ProbeVideoFile(const std::string& path) {
  VideoFileSummary summary;
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return summary;
  const AVCodec* decoder = nullptr;
  int streamIndex = -1;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  if (avformat_find_stream_info(format, nullptr) >= 0) {
    streamIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  }
  // The order matters: the context must exist, then take the stream's parameters, before the
  // decoder opens.
  if (streamIndex >= 0 && (codec = avcodec_alloc_context3(decoder)) != nullptr &&
      avcodec_parameters_to_context(codec, format->streams[streamIndex]->codecpar) >= 0 &&
      avcodec_open2(codec, decoder, nullptr) >= 0) {
    summary.readable = true;
    summary.framesPerSecond = av_q2d(format->streams[streamIndex]->avg_frame_rate);
    auto receive = [&] {
      // One packet may yield no frame or several, so this reads until the decoder has none ready.
      while (avcodec_receive_frame(codec, frame) >= 0) {
        ++summary.frames;
        summary.width = frame->width;
        summary.height = frame->height;
        // For 480 rows these are rows 60 and 420.
        summary.top = PixelOf(frame, frame->width / 2, frame->height / 8);
        summary.bottom = PixelOf(frame, frame->width / 2, frame->height * 7 / 8);
      }
    };
    while (av_read_frame(format, packet) >= 0) {
      if (packet->stream_index == streamIndex && avcodec_send_packet(codec, packet) >= 0) {
        receive();
      }
      av_packet_unref(packet);
    }
    // A null packet starts draining: frames the decoder still holds back come out now and would
    // otherwise be missing from the count.
    avcodec_send_packet(codec, nullptr);
    receive();
  }
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&codec);
  avformat_close_input(&format);
  return summary;
}
