/*
 * Passes frames read back from the renderer to the encoder, whose open state alone tells whether a
 * recording is running.
 */
#include "render/VideoRecording.h"

#include "kernel/Kernel.h"
#include "render/GraphicsSubsystem.h"

bool VideoRecording::Start(const std::string& path, int framesPerSecond) {
  if (!m_Encoder.Open(path, g_Graphics->m_Width, g_Graphics->m_Height, framesPerSecond)) {
    Kernel::LogLine("%s", m_Encoder.GetError().c_str());
    return false;
  }
  m_FramesPerSecond = framesPerSecond;
  // Clearing the lowest bit shows each side rounded down to even: 1023 becomes 1022.
  Kernel::LogLine("Video recording started: %s (%d x %d, %d frames per second)", path.c_str(),
                  g_Graphics->m_Width & ~1, g_Graphics->m_Height & ~1, framesPerSecond);
  return true;
}

bool VideoRecording::AddFrame() {
  // A frame that cannot be read back is skipped and the recording goes on.
  if (!IsRecording() || !g_Graphics->ReadFrame(m_Frame)) return true;
  if (m_Encoder.AddFrame(m_Frame.data(), g_Graphics->m_Width, g_Graphics->m_Height)) return true;
  Kernel::LogLine("Video recording failed: %s", m_Encoder.GetError().c_str());
  return false;
}

bool VideoRecording::Stop() {
  if (!IsRecording()) return false;
  // Taken while the encoder is still open, for the log line after Finish.
  const std::string path = m_Encoder.GetPath();
  const int frames = m_Encoder.GetFrameCount();
  if (!m_Encoder.Finish()) {
    Kernel::LogLine("Video recording failed: %s", m_Encoder.GetError().c_str());
    return false;
  }
  // Length follows from the frame count, not elapsed time: 90 frames at 60 give 1.5 seconds.
  Kernel::LogLine("Video recording ended: %s, %d frames (%.1f seconds)", path.c_str(), frames,
                  static_cast<double>(frames) / m_FramesPerSecond);
  return true;
}
