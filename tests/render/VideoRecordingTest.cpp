/*
 * Records frames from each renderer into a video file, then decodes the file to check its frame
 * count, size and orientation, along with the lines logged. The fixture derives from a window
 * fixture given as a template parameter, so the same tests run once per renderer. Files are named
 * relative to the test's temporary directory and vanish with it.
 */
#include <filesystem>

#include "render/DirectXTestWindow.h"
#include "render/OpenGLTestWindow.h"
#include "render/VideoRecording.h"
#include "support/VideoFileProbe.h"

namespace {

// Each renderer's frames, red over blue, recorded and decoded back the right way up.
template <typename Window>
class VideoRecordingTest : public Window {
 protected:
  void SetUp() override {
    Window::SetUp();
    // The base class depends on the template parameter, so its members are found only through
    // this->.
    this->StartRenderer();
  }

  void DrawRedOverBlue() {
    GraphicsSubsystem& g = *this->m_Graphics;
    g.SetClearColor(0, 0, 1, 1);
    g.Clear();
    g.BeginOverlay();
    g.DisableLighting();
    g.DisableTexturing();
    g.DisableDepthTest();
    // Rows count from the bottom, so 300 to 600 is the upper half. A recording turned upside down
    // would swap the colours.
    this->DrawBand(this->kHeight / 2.0f, this->kHeight, 1, 0, 0);
    g.EndOverlay();
  }
};

using Renderers = ::testing::Types<OpenGLTestWindow, DirectXTestWindow>;
TYPED_TEST_SUITE(VideoRecordingTest, Renderers);

TYPED_TEST(VideoRecordingTest, RecordsEveryFrameAtTheWindowsSizeAndLogsStartAndEnd) {
  VideoRecording recording;
  ASSERT_TRUE(recording.Start("clip.mp4", 60)) << recording.GetError();
  for (int i = 0; i < 120; ++i) {
    this->DrawRedOverBlue();
    recording.AddFrame();
  }
  // The file is read back only after Stop has finished it.
  ASSERT_TRUE(recording.Stop()) << recording.GetError();
  EXPECT_FALSE(recording.IsRecording());

  const VideoFileSummary video = ProbeVideoFile("clip.mp4");
  EXPECT_EQ(video.frames, 120);
  EXPECT_EQ(video.width, this->kWidth);
  EXPECT_EQ(video.height, this->kHeight);
  // Video compression is lossy, so the colours are checked against a limit, not for exactly 255.
  EXPECT_GT(video.top[0], 180) << "red on top";
  EXPECT_GT(video.bottom[2], 180) << "blue below";
  const std::string log = this->ReadLog();
  // The figures follow from the calls above: 120 frames at 60 per second last 2.0 seconds.
  EXPECT_NE(log.find("Video recording started: clip.mp4 (800 x 600, 60 frames per second)\n"),
            std::string::npos);
  EXPECT_NE(log.find("Video recording ended: clip.mp4, 120 frames (2.0 seconds)\n"),
            std::string::npos);
}

TYPED_TEST(VideoRecordingTest, AnUnwritablePathIsLoggedAndNothingStarts) {
  VideoRecording recording;
  // The folder does not exist, and Start must fail without creating it.
  EXPECT_FALSE(recording.Start("no-such-folder/clip.mp4", 60));
  EXPECT_FALSE(recording.IsRecording());
  recording.AddFrame();  // harmless
  EXPECT_FALSE(recording.Stop());
  EXPECT_NE(this->ReadLog().find("Cannot write the video file no-such-folder/clip.mp4: "),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("no-such-folder"));
}

}  // namespace
