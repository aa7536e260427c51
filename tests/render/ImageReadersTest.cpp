#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "render/ImageFileWriters.h"
#include "render/ImageFiles.h"

namespace fs = std::filesystem;

namespace {

class ImageReadersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Directory = fs::temp_directory_path() /
                  ("pellix-images-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_Directory);
  }
  void TearDown() override { fs::remove_all(m_Directory); }

  std::string Write(const std::string& name, const Bytes& bytes) {
    const fs::path path = m_Directory / name;
    WriteBytes(path, bytes);
    return path.string();
  }

  fs::path m_Directory;
};

// A 4 x 2 picture with distinct pixels; rows as stored in the file.
Bytes SamplePixels() {
  Bytes rgba;
  for (int i = 0; i < 8; ++i) {
    rgba.insert(rgba.end(), {std::uint8_t(i * 32), std::uint8_t(255 - i * 16),
                             std::uint8_t(i * 8 + 64), std::uint8_t(i * 30)});
  }
  return rgba;
}

Bytes Expected16Bit(const std::uint8_t* rgba) {
  const unsigned v = ((rgba[0] >> 3) << 10) | ((rgba[1] >> 3) << 5) | (rgba[2] >> 3);
  return {std::uint8_t((v >> 7) & 0xF8), std::uint8_t((v >> 2) & 0xF8), std::uint8_t((v << 3))};
}

struct TgaCase {
  int type;
  int bits;
};

class TgaReaderTest : public ImageReadersTest, public ::testing::WithParamInterface<TgaCase> {};

TEST_P(TgaReaderTest, DecodesEveryPixelInFileOrder) {
  const TgaCase c = GetParam();
  const Bytes source = SamplePixels();
  const auto image = LoadImage(Write("picture.tga", MakeTga(c.type, c.bits, 4, 2, source)));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->m_Width, 4);
  EXPECT_EQ(image->m_Height, 2);
  const int components = c.bits == 32 ? 4 : 3;
  ASSERT_EQ(image->m_Components, components);
  ASSERT_EQ(image->m_Pixels.size(), 8u * components);
  for (int i = 0; i < 8; ++i) {
    const std::uint8_t* in = &source[i * 4];
    // Run-length files repeat the first pixel of each row over the second one.
    const std::uint8_t* expected = (c.type == 10 && i % 4 == 1) ? in - 4 : in;
    const Bytes want =
        c.bits == 16 ? Expected16Bit(expected) : Bytes(expected, expected + components);
    const Bytes got(&image->m_Pixels[i * components], &image->m_Pixels[(i + 1) * components]);
    EXPECT_EQ(got, want) << "pixel " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(TypesAndDepths, TgaReaderTest,
                         ::testing::Values(TgaCase{2, 16}, TgaCase{2, 24}, TgaCase{2, 32},
                                           TgaCase{10, 16}, TgaCase{10, 24}, TgaCase{10, 32}),
                         [](const auto& info) {
                           return "Type" + std::to_string(info.param.type) + "Bits" +
                                  std::to_string(info.param.bits);
                         });

TEST_F(ImageReadersTest, ColourMappedAndGreyTgaAreNotRecognised) {
  for (int type : {1, 3}) {
    Bytes file = MakeTga(2, 24, 4, 2, SamplePixels());
    file[2] = static_cast<std::uint8_t>(type);
    EXPECT_FALSE(LoadImage(Write("other.tga", file))) << "type " << type;
    EXPECT_FALSE(ReadTga(Write("other.tga", file))) << "type " << type;
  }
}

TEST_F(ImageReadersTest, KindComesFromContentNotName) {
  const auto image = LoadImage(Write("disguised.jpg", MakeTga(2, 24, 4, 2, SamplePixels())));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->m_Components, 3);
  EXPECT_FALSE(LoadImage(Write("text.tga", Bytes{'h', 'e', 'l', 'l', 'o'})));
  EXPECT_FALSE(LoadImage((m_Directory / "missing.tga").string()));
}

TEST_F(ImageReadersTest, RunLengthPacketPastTheLastPixelIsCut) {
  Bytes file = MakeTga(10, 24, 2, 1, Bytes(8, 0));
  file.resize(18);
  file.insert(file.end(), {0x80 | 5, 10, 20, 30});  // six pixels for a two-pixel picture
  const auto image = LoadImage(Write("overrun.tga", file));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->m_Pixels, (Bytes{30, 20, 10, 30, 20, 10}));
}

TEST_F(ImageReadersTest, PcxBecomesPowerOfTwoRgba) {
  const auto image = LoadImage(Write("picture.pcx", MakePcx(200, 100)));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->m_Width, 128);
  EXPECT_EQ(image->m_Height, 64);
  EXPECT_EQ(image->m_Components, 4);
  ASSERT_EQ(image->m_Pixels.size(), 128u * 64u * 4u);
  // Every pixel averages palette entries 0..3 (red 0..180, green 10, blue 252..255), opaque.
  for (std::size_t i = 0; i < image->m_Pixels.size(); i += 4) {
    EXPECT_LE(image->m_Pixels[i], 180);
    EXPECT_EQ(image->m_Pixels[i + 1], 10);
    EXPECT_GE(image->m_Pixels[i + 2], 252);
    EXPECT_EQ(image->m_Pixels[i + 3], 255);
  }
}

TEST_F(ImageReadersTest, PcxAtPowerOfTwoSizeKeepsItsPixels) {
  const auto image = LoadImage(Write("exact.pcx", MakePcx(4, 2)));
  ASSERT_TRUE(image);
  ASSERT_EQ(image->m_Pixels.size(), 4u * 2u * 4u);
  for (int i = 0; i < 8; ++i) {
    const int index = (i % 4 + i / 4) % 4;
    EXPECT_EQ(image->m_Pixels[i * 4], 60 * index) << "pixel " << i;
    EXPECT_EQ(image->m_Pixels[i * 4 + 2], 255 - index) << "pixel " << i;
  }
}

TEST_F(ImageReadersTest, PcxWithoutPaletteMarkerGivesNoImage) {
  Bytes file = MakePcx(8, 8);
  file[file.size() - 769] = 0;
  EXPECT_FALSE(LoadImage(Write("nopalette.pcx", file)));
}

TEST_F(ImageReadersTest, BmpRoundTripThroughWriterKeepsOddWidthRows) {
  Image original;
  original.m_Width = 3;
  original.m_Height = 2;
  original.m_Components = 3;
  for (int i = 0; i < 18; ++i) original.m_Pixels.push_back(std::uint8_t(i * 13));
  const std::string path = (m_Directory / "round.bmp").string();
  WriteBmp(original, path);
  EXPECT_EQ(fs::file_size(path), 54u + 2u * 12u);  // rows padded to 12 bytes
  const auto image = LoadImage(path);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->m_Width, 3);
  EXPECT_EQ(image->m_Height, 2);
  EXPECT_EQ(image->m_Pixels, original.m_Pixels);
  EXPECT_EQ(original.m_Pixels[0], 0);  // the caller's image keeps its RGB order
}

TEST_F(ImageReadersTest, BmpWriterIgnoresImagesWithAlpha) {
  Image rgba;
  rgba.m_Width = rgba.m_Height = 1;
  rgba.m_Components = 4;
  rgba.m_Pixels = {1, 2, 3, 4};
  const fs::path path = m_Directory / "alpha.bmp";
  WriteBmp(rgba, path.string());
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(ImageReadersTest, BmpPaletteAndTrueColourFormsDecodeBottomRowFirst) {
  Bytes rgb;  // 3 x 2, pixel i = (i * 40, 200 - i * 30, 7 + i)
  for (int i = 0; i < 6; ++i) {
    rgb.insert(rgb.end(), {std::uint8_t(i * 40), std::uint8_t(200 - i * 30), std::uint8_t(7 + i)});
  }
  for (int bits : {8, 32}) {
    for (bool topDown : {false, true}) {
      const auto image = LoadImage(Write("form.bmp", MakeBmp(bits, 3, 2, topDown, rgb)));
      ASSERT_TRUE(image) << bits << " bits, top-down " << topDown;
      EXPECT_EQ(image->m_Components, 3);
      EXPECT_EQ(image->m_Pixels, rgb) << bits << " bits, top-down " << topDown;
    }
  }
}

TEST_F(ImageReadersTest, JpegColourAndGreyStoreBottomRowFirst) {
  struct Case {
    int components;
    bool progressive;
    Bytes top, bottom;
  };
  // An odd height leaves a middle row that stays where it is.
  constexpr int kWidth = 16, kHeight = 15;
  for (const Case& c : {Case{3, false, {220, 30, 30}, {20, 40, 210}}, Case{1, false, {230}, {20}},
                        Case{3, true, {200, 200, 30}, {30, 20, 90}}, Case{1, true, {40}, {250}}}) {
    SCOPED_TRACE(testing::Message()
                 << c.components << " components, progressive " << c.progressive);
    const auto image = LoadImage(Write(
        "picture.jpg", MakeJpeg(kWidth, kHeight, c.components, c.top, c.bottom, c.progressive)));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->m_Width, kWidth);
    EXPECT_EQ(image->m_Height, kHeight);
    ASSERT_EQ(image->m_Components, c.components);
    ASSERT_EQ(image->m_Pixels.size(), std::size_t{kWidth} * kHeight * c.components);
    const std::size_t lastRow = std::size_t(kHeight - 1) * kWidth * c.components;
    for (int k = 0; k < c.components; ++k) {
      EXPECT_NEAR(image->m_Pixels[k], c.bottom[k], 6) << "first row is the picture's bottom";
      EXPECT_NEAR(image->m_Pixels[lastRow + k], c.top[k], 6) << "last row is the top";
    }
  }
}

TEST_F(ImageReadersTest, MissingJpegGivesNoImage) {
  EXPECT_FALSE(ReadJpeg((m_Directory / "absent.jpg").string()));
}

// Every kind, cut at several points: no image, and never a read past the data.
TEST_F(ImageReadersTest, TruncatedFilesGiveNoImage) {
  const Bytes rgb(48 * 3, 90);
  const std::vector<std::pair<std::string, Bytes>> files = {
      {"tga2", MakeTga(2, 32, 8, 6, Bytes(8 * 6 * 4, 77))},
      {"tga10", MakeTga(10, 24, 8, 6, Bytes(8 * 6 * 4, 77))},
      {"pcx", MakePcx(8, 6)},
      {"bmp8", MakeBmp(8, 8, 6, false, rgb)},
      {"bmp32", MakeBmp(32, 8, 6, false, rgb)},
      {"jpeg", MakeJpeg(64, 64, 3, {200, 10, 10}, {10, 10, 200})},
  };
  for (const auto& [name, whole] : files) {
    ASSERT_TRUE(LoadImage(Write(name, whole))) << name << " whole";
    for (std::size_t keep :
         {std::size_t{3}, std::size_t{17}, whole.size() / 2, whole.size() - 40, whole.size() - 1}) {
      const Bytes cut(whole.begin(), whole.begin() + std::min(keep, whole.size() - 1));
      EXPECT_FALSE(LoadImage(Write(name, cut))) << name << " cut to " << cut.size();
    }
  }
}

TEST_F(ImageReadersTest, HugeDimensionsWithoutDataGiveNoImage) {
  Bytes tga = MakeTga(10, 32, 1, 1, Bytes(4, 0));
  tga[12] = tga[13] = tga[14] = tga[15] = 0xFF;
  EXPECT_FALSE(LoadImage(Write("huge.tga", tga)));
  Bytes bmp = MakeBmp(32, 1, 1, false, Bytes(3, 0));
  bmp[18] = bmp[19] = bmp[20] = 0xFF;
  bmp[21] = 0x7F;
  EXPECT_FALSE(LoadImage(Write("huge.bmp", bmp)));
}

// A small JPEG whose frame header is rewritten to claim another picture size.
Bytes JpegClaiming(int components, bool progressive, int width, int height) {
  Bytes jpeg = MakeJpeg(16, 16, components, {200, 10, 10}, {10, 10, 200}, progressive);
  const std::uint8_t startOfFrame[] = {0xFF, std::uint8_t(progressive ? 0xC2 : 0xC0)};
  const auto frame =
      std::search(jpeg.begin(), jpeg.end(), std::begin(startOfFrame), std::end(startOfFrame));
  if (frame == jpeg.end()) {
    ADD_FAILURE() << "no frame header";
    return jpeg;
  }
  frame[5] = std::uint8_t(height >> 8);
  frame[6] = std::uint8_t(height);
  frame[7] = std::uint8_t(width >> 8);
  frame[8] = std::uint8_t(width);
  return jpeg;
}

long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Address space counts what was reserved even where it was never touched.
long PeakAddressSpaceKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmPeak:", 0) == 0) return std::stol(line.substr(7));
  }
  return 0;
}

// Growth of a peak (`peakKilobytes`, resident memory unless told) of a child process while it runs
// `readsImage`, in megabytes; -2 when the read gave an image, -1 when the child gave no answer.
long ChildMemoryGrowthMegabytes(const std::function<bool()>& readsImage,
                                long (*peakKilobytes)() = PeakResidentKilobytes) {
  int channel[2];
  if (pipe(channel) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    const long before = peakKilobytes();
    const bool gaveImage = readsImage();
    const long growth = gaveImage ? -2 : (peakKilobytes() - before) / 1024;
    _exit(write(channel[1], &growth, sizeof growth) == sizeof growth ? 0 : 1);
  }
  long growth = -1;
  close(channel[1]);
  if (read(channel[0], &growth, sizeof growth) != sizeof growth) growth = -1;
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return growth;
}

// A few hundred bytes whose header claims a picture of hundreds of megabytes give no image
// without the reader first allocating and filling that picture.
TEST_F(ImageReadersTest, HeaderClaimingAHugePictureCostsNoMemory) {
  Bytes tga2 = MakeTga(2, 32, 1, 1, Bytes(4, 0));
  Bytes tga10 = MakeTga(10, 32, 1, 1, Bytes(4, 0));
  for (Bytes* tga : {&tga2, &tga10}) {
    (*tga)[12] = (*tga)[13] = 0xFF;  // 65535 x 1024: 256 MB of RGBA
    (*tga)[14] = 0x00;
    (*tga)[15] = 0x04;
  }
  Bytes pcx = MakePcx(2, 2);
  pcx[8] = pcx[10] = 0xFF;  // 8192 x 8192 indices
  pcx[9] = pcx[11] = 0x1F;
  const Bytes jpeg = JpegClaiming(3, true, 8000, 8000);

  struct Case {
    const char* name;
    const Bytes& file;
  };
  for (const Case& c : {Case{"tga2", tga2}, Case{"tga10", tga10}, Case{"pcx", pcx},
                        Case{"progressive.jpg", jpeg}}) {
    const std::string path = Write(c.name, c.file);
    const long growth = ChildMemoryGrowthMegabytes([&] { return bool(LoadImage(path)); });
    EXPECT_GE(growth, 0) << c.name << ": no answer, or an image";
    EXPECT_LT(growth, 32) << c.name;
  }
}

// A run-length PCX of 4000 x 4000 pixels (half a megabyte of runs) becomes a 2048 x 2048 RGBA
// image of 16 MB; its indices (16 MB) and full-size colours (64 MB) are never held whole.
TEST_F(ImageReadersTest, LargePcxIsScaledWithoutAFullSizeCopy) {
  const Bytes small = MakePcx(2, 2);
  Bytes pcx(small.begin(), small.begin() + 128);
  pcx[8] = pcx[10] = 0x9F;  // 4000 - 1
  pcx[9] = pcx[11] = 0x0F;
  for (long left = 4000L * 4000L; left > 0; left -= 63) {
    pcx.push_back(0xC0 | 63);
    pcx.push_back(static_cast<std::uint8_t>(left % 4));
  }
  pcx.insert(pcx.end(), small.end() - 769, small.end());
  const std::string path = Write("large.pcx", pcx);
  const long growth = ChildMemoryGrowthMegabytes([&] {
    const auto image = LoadImage(path);
    // An image of the wrong size counts as no answer.
    return !(image && image->m_Width == 2048 && image->m_Height == 2048);
  });
  EXPECT_GE(growth, 0) << "no image of 2048 x 2048";
  EXPECT_LT(growth, 40);
}

// A JPEG whose frame header claims a far larger picture than its scans carry: every scan runs out
// of data a few blocks in. The decoder would fill the rest of every scan with nothing and hand
// out a grey picture of the claimed size, at the cost of decoding all of it; such a file has no
// image. Big as claimed, small as claimed, baseline or progressive, colour or grey.
TEST_F(ImageReadersTest, JpegWhoseScansRunOutBeforeTheClaimedPictureHasNoImage) {
  struct Case {
    int components;
    bool progressive;
    int width, height;
  };
  for (const Case& c : {Case{3, true, 4096, 4096}, Case{3, true, 6147, 16}, Case{1, true, 16, 4096},
                        Case{3, false, 4096, 4096}, Case{1, false, 640, 480}}) {
    SCOPED_TRACE(testing::Message() << c.components << " components, progressive " << c.progressive
                                    << ", " << c.width << " x " << c.height);
    const Bytes jpeg = JpegClaiming(c.components, c.progressive, c.width, c.height);
    EXPECT_FALSE(LoadImage(Write("claims-more.jpg", jpeg)));
  }
}

// A multi-scan JPEG has the library keep every block of its picture while the scans arrive. A
// file of a few hundred bytes cannot carry the blocks of thousands of pixels square; it is
// refused before that buffer (32 MB grey, 48 MB colour here) is even reserved.
TEST_F(ImageReadersTest, MultiScanJpegTooShortForItsClaimedBlocksCostsNoMemory) {
  for (int components : {1, 3}) {
    const std::string path = Write("claims-4096.jpg", JpegClaiming(components, true, 4096, 4096));
    const long growth = ChildMemoryGrowthMegabytes([&] { return bool(LoadImage(path)); },
                                                   PeakAddressSpaceKilobytes);
    EXPECT_GE(growth, 0) << components << " components: no answer, or an image";
    EXPECT_LT(growth, 8) << components << " components";
  }
}

// The closest a real file comes to that refusal: a big flat picture, whose blocks take the
// fewest bits, still decodes.
TEST_F(ImageReadersTest, LargeFlatProgressiveJpegDecodes) {
  constexpr int kSide = 1024;
  for (int components : {1, 3}) {
    const Bytes colour(components, 140);
    const auto image =
        LoadImage(Write("flat.jpg", MakeJpeg(kSide, kSide, components, colour, colour, true)));
    ASSERT_TRUE(image) << components << " components";
    EXPECT_EQ(image->m_Width, kSide);
    EXPECT_EQ(image->m_Height, kSide);
    ASSERT_EQ(image->m_Pixels.size(), std::size_t{kSide} * kSide * components);
    EXPECT_NEAR(image->m_Pixels.front(), 140, 2);
    EXPECT_NEAR(image->m_Pixels.back(), 140, 2);
  }
}

// Read calls this process has made so far.
long ReadCalls() {
  std::ifstream io("/proc/self/io");
  for (std::string line; std::getline(io, line);) {
    if (line.rfind("syscr:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

// A marker segment claiming more bytes than the file has: the read ends at the end of the file.
// Past it the library answers each request for data with two bytes, so skipping the segment's
// claimed 64 KB would ask the file for more data tens of thousands of times.
TEST_F(ImageReadersTest, JpegSegmentLongerThanTheFileEndsTheReadAtTheEnd) {
  Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xFE, 0xFF, 0xFF};  // a comment of 65533 bytes
  jpeg.resize(64, 'x');
  const std::string path = Write("long-comment.jpg", jpeg);
  const long before = ReadCalls();
  EXPECT_FALSE(LoadImage(path));
  EXPECT_LT(ReadCalls() - before, 100);
}

// Damaged copies of valid files either decode to a consistent image or to none.
TEST_F(ImageReadersTest, CorruptedBytesNeverBreakAnImage) {
  std::mt19937 random(1234);
  const std::vector<Bytes> files = {MakeTga(10, 32, 8, 6, Bytes(8 * 6 * 4, 5)), MakePcx(8, 6),
                                    MakeBmp(8, 8, 6, false, Bytes(144, 3)),
                                    MakeJpeg(32, 32, 3, {1, 2, 3}, {4, 5, 6})};
  for (const Bytes& whole : files) {
    for (int trial = 0; trial < 150; ++trial) {
      Bytes damaged = whole;
      for (int k = 0; k < 4; ++k) {
        damaged[random() % std::min<std::size_t>(damaged.size(), 64 + trial * 4)] =
            static_cast<std::uint8_t>(random());
      }
      const auto image = LoadImage(Write("damaged", damaged));
      if (image) {
        EXPECT_EQ(image->m_Pixels.size(),
                  std::size_t{image->m_Width} * image->m_Height * image->m_Components);
      }
    }
  }
}

}  // namespace
