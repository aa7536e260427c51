#pragma once

#include <string>
#include <vector>

#include "platform/VideoEncoder.h"

// A recording of what the renderer draws: each frame read back from the renderer goes into a
// video file. The log gets a line when a recording starts, ends or fails; a recording that
// fails or is never stopped leaves no file behind.
class VideoRecording {
 public:
  // Opens the file at the renderer's current size; false (the reason logged and in GetError)
  // when it cannot be written.
  bool Start(const std::string& path, int framesPerSecond);
  // Reads the frame just drawn (before it is presented) into the recording. False when the frame
  // could not be written: that ends the recording, its file removed, and logs why.
  bool AddFrame();
  // Finishes the file; false (the reason logged and in GetError) when it could not be written.
  bool Stop();

  bool IsRecording() const { return m_Encoder.IsOpen(); }
  const std::string& GetError() const { return m_Encoder.GetError(); }

 private:
  platform::VideoEncoder m_Encoder;
  std::vector<unsigned char> m_Frame;
  int m_FramesPerSecond = 0;
};
