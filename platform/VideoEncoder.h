#pragma once

#include <memory>
#include <string>

namespace platform {

// Writes RGB frames into a video file (H.264 in an MP4 container, or whatever codec the file
// name's container takes by default) through FFmpeg's libraries. The file is written under a
// temporary name beside it and takes its own name only when Finish succeeds, so a recording
// that failed or was never finished never lies there looking whole.
class VideoEncoder {
 public:
  VideoEncoder();
  ~VideoEncoder();  // an unfinished recording is thrown away
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // Starts a recording of width x height pictures (an odd size loses its last column or row)
  // at this many frames per second. False with the reason in GetError when the file name has no
  // known container, the codec cannot start or the file cannot be written.
  bool Open(const std::string& path, int width, int height, int framesPerSecond);
  // One frame of width x height RGB pixels, rows from the bottom up (as a renderer reads its
  // frame back); a frame of another size is scaled to the recording's, an empty one skipped.
  // False on an encoder error, after which the recording is thrown away.
  bool AddFrame(const unsigned char* rgb, int width, int height);
  // Writes what the encoder holds back and the container's index, and gives the file its name.
  // False (and no file) on an error.
  bool Finish();
  // Deletes what was written so far.
  void Abandon();

  bool IsOpen() const;
  int GetFrameCount() const { return m_FrameCount; }
  const std::string& GetError() const { return m_Error; }
  const std::string& GetPath() const { return m_Path; }

 private:
  struct Streams;
  bool Fail(const std::string& what, int code);

  std::unique_ptr<Streams> m_Streams;
  std::string m_Path;
  std::string m_PartialPath;
  std::string m_Error;
  int m_FrameCount = 0;
};

}  // namespace platform
