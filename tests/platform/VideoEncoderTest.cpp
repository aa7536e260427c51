/*
 * Writes short clips into a directory of the test's own and decodes them back with ProbeVideoFile.
 * The fixture makes the directory before a test and removes it afterwards, so listing it shows
 * what an encoder left behind. Tests open an encoder and feed it RGB pictures, then finish it, see
 * it refuse to open, or let it go out of scope unfinished. A file is probed only once Finish has
 * succeeded.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/VideoEncoder.h"
#include "support/VideoFileProbe.h"

namespace fs = std::filesystem;

namespace {

// A picture red in its top half and blue in its bottom half, rows from the bottom up.
std::vector<unsigned char> RedOverBlue(int width, int height) {
  // The vector starts zeroed, so the green channel, never written below, stays 0.
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
  for (int row = 0; row < height; ++row) {
    // Rows count from the bottom, so the high row numbers are the top. With an odd height of 121,
    // rows 60 to 120 are red and rows 0 to 59 blue.
    const bool top = row >= height / 2;
    for (int x = 0; x < width; ++x) {
      unsigned char* p = &rgb[(static_cast<size_t>(row) * width + x) * 3];
      p[0] = top ? 230 : 10;
      p[2] = top ? 10 : 230;
    }
  }
  return rgb;
}

class VideoEncoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's directory.
    m_Directory = fs::temp_directory_path() / ("pellix-video-" + std::to_string(::getpid()));
    fs::create_directories(m_Directory);
  }
  void TearDown() override { fs::remove_all(m_Directory); }

  std::string PathOf(const std::string& name) const { return (m_Directory / name).string(); }
  // Names in the directory, to show that nothing else was left there.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_Directory)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  fs::path m_Directory;
};

TEST_F(VideoEncoderTest, ThreeSecondsDecodeBackAsOneHundredEightyFramesOfTheSizeTheRightWayUp) {
  platform::VideoEncoder encoder;
  ASSERT_TRUE(encoder.Open(PathOf("clip.mp4"), 320, 240, 60)) << encoder.GetError();
  const std::vector<unsigned char> picture = RedOverBlue(320, 240);
  for (int i = 0; i < 180; ++i) ASSERT_TRUE(encoder.AddFrame(picture.data(), 320, 240));
  ASSERT_TRUE(encoder.Finish()) << encoder.GetError();
  // Comparing the whole listing also catches a leftover working file beside the clip.
  EXPECT_EQ(Entries(), std::vector<std::string>{"clip.mp4"});

  const VideoFileSummary video = ProbeVideoFile(PathOf("clip.mp4"));
  ASSERT_TRUE(video.readable);
  EXPECT_EQ(video.frames, 180);
  EXPECT_EQ(video.width, 320);
  EXPECT_EQ(video.height, 240);
  EXPECT_NEAR(video.framesPerSecond, 60.0, 0.01);
  // Encoding is lossy, so the limits sit 50 away from the painted 230 and 10.
  EXPECT_GT(video.top[0], 180) << "red on top";
  EXPECT_LT(video.top[2], 60);
  EXPECT_GT(video.bottom[2], 180) << "blue below";
  EXPECT_LT(video.bottom[0], 60);
}

TEST_F(VideoEncoderTest, OddAndChangingPictureSizesKeepTheRecordingsEvenSize) {
  platform::VideoEncoder encoder;
  ASSERT_TRUE(encoder.Open(PathOf("odd.mp4"), 161, 121, 30)) << encoder.GetError();
  const std::vector<unsigned char> odd = RedOverBlue(161, 121);
  const std::vector<unsigned char> larger = RedOverBlue(400, 300);
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(encoder.AddFrame(odd.data(), 161, 121));
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(encoder.AddFrame(larger.data(), 400, 300));
  // A skipped picture still reports success but adds no frame, so the count below is 10 + 10 = 20.
  ASSERT_TRUE(encoder.AddFrame(nullptr, 0, 0));  // minimised: skipped
  ASSERT_TRUE(encoder.Finish()) << encoder.GetError();
  const VideoFileSummary video = ProbeVideoFile(PathOf("odd.mp4"));
  EXPECT_EQ(video.frames, 20);
  EXPECT_EQ(video.width, 160);
  EXPECT_EQ(video.height, 120);
}

TEST_F(VideoEncoderTest, APathThatCannotBeWrittenIsAClearErrorAndLeavesNothing) {
  const struct {
    std::string path;
    std::string errorStart;
  } cases[] = {
      {PathOf("no-such-folder/clip.mp4"),
       "Cannot write the video file " + PathOf("no-such-folder/clip.mp4")},
      {PathOf("clip.notavideo"), "Cannot record video to " + PathOf("clip.notavideo")},
  };
  for (const auto& c : cases) {
    platform::VideoEncoder encoder;
    EXPECT_FALSE(encoder.Open(c.path, 320, 240, 60));
    // rfind from position 0 can match only at the start, so the message may go on after the
    // expected text.
    EXPECT_EQ(encoder.GetError().rfind(c.errorStart, 0), 0u) << encoder.GetError();
    EXPECT_FALSE(encoder.IsOpen());
    EXPECT_FALSE(encoder.AddFrame(RedOverBlue(320, 240).data(), 320, 240));
  }
  EXPECT_TRUE(Entries().empty());
}

TEST_F(VideoEncoderTest, ARecordingNeverFinishedLeavesNoFileBehind) {
  {
    // The inner scope destroys the encoder without Finish before the directory is listed.
    platform::VideoEncoder encoder;
    ASSERT_TRUE(encoder.Open(PathOf("cut.mp4"), 320, 240, 60));
    const std::vector<unsigned char> picture = RedOverBlue(320, 240);
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(encoder.AddFrame(picture.data(), 320, 240));
    EXPECT_FALSE(fs::exists(PathOf("cut.mp4"))) << "only a finished file has its name";
  }
  EXPECT_TRUE(Entries().empty());
}

}  // namespace
